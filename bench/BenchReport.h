#ifndef BENCHREPORT_H
#define BENCHREPORT_H

#include <QtCore/qcommandlineoption.h>
#include <QtCore/qlist.h>
#include <QtCore/qstringlist.h>

QT_BEGIN_NAMESPACE
class QCommandLineParser;
QT_END_NAMESPACE

// One figure of a benchmark, measured for the widget and for its floor in
// the same run, and how the two compare.
struct BenchRow
{
    QString measure;
    QString unit;
    double widget; // NaN: not measured
    double bare;
    QString comparison; // how the two relate, in words and numbers
};

// The title and the rows as a table on standard output.
void printBenchTable(const QString &title, const QList<BenchRow> &rows);
// The rows as JSON, with the Qt version and platform; false when the file
// cannot be written.
bool writeBenchJson(const QList<BenchRow> &rows, const QString &path);
// The same, and says on standard output where the file is, or on standard
// error that it cannot be written.
bool saveBenchJson(const QList<BenchRow> &rows, const QString &path);
// Runs another benchmark program on Qt's platform of the name given, its
// output forwarded, and returns the rows of the JSON it writes; empty when
// it fails.
QList<BenchRow> rowsOfProgram(const QString &program, const QStringList &arguments,
                              const QString &qtPlatform);

// The options that every benchmark program takes: the seconds a
// measurement runs, the alternating rounds they are split into (where the
// program alternates), and where the JSON goes.
class BenchOptions
{
public:
    explicit BenchOptions(const QString &defaultJson);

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

#endif // BENCHREPORT_H
