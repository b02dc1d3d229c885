#ifndef BENCHREPORT_H
#define BENCHREPORT_H

#include <QtCore/qcommandlineoption.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

QT_BEGIN_NAMESPACE
class QCommandLineParser;
QT_END_NAMESPACE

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

// The options that every benchmark program takes: the seconds a
// measurement runs, the alternating rounds they are split into (where the
// program alternates), and where the JSON goes.
class BenchOptions
{
public:
    BenchOptions(const QString &defaultSeconds, const QString &defaultRounds,
                 const QString &defaultJson);

    // Adds the options; without rounds, for a program that has none.
    void addTo(QCommandLineParser &parser, bool withRounds = true) const;
    // The values given, or the defaults: at least 0.3 s and one round.
    double seconds(const QCommandLineParser &parser) const;
    int rounds(const QCommandLineParser &parser) const;
    QString json(const QCommandLineParser &parser) const;

private:
    QCommandLineOption m_seconds;
    QCommandLineOption m_rounds;
    QCommandLineOption m_json;
};

// Prints the title and the rows as a table, writes them as JSON into the
// file and says where; false (after saying so) when the file cannot be
// written.
bool reportBenchRows(const char *program, const QString &title, const QList<BenchRow> &rows,
                     const QString &json);

#endif // BENCHREPORT_H
