#ifndef BENCHREPORT_H
#define BENCHREPORT_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

// One figure of a benchmark, measured for the widget and for its floor in
// the same run, and how the two compare.
struct BenchRow
{
    QString measure;
    QString unit;
    double widget;
    double bare;
    QString comparison; // how the two relate, in words and numbers
};

// The rows as a table on standard output.
void printBenchTable(const QList<BenchRow> &rows);
// The rows as JSON, with the Qt version and platform; false when the file
// cannot be written.
bool writeBenchJson(const QList<BenchRow> &rows, const QString &path);
// The rows of a file that writeBenchJson() wrote; empty when it cannot be
// read.
QList<BenchRow> readBenchJson(const QString &path);

#endif // BENCHREPORT_H
