#ifndef BENCHREPORT_H
#define BENCHREPORT_H

#include <QtCore/qlist.h>
#include <QtCore/qstringlist.h>

#include <vector>

QT_BEGIN_NAMESPACE
class QCommandLineParser;
QT_END_NAMESPACE

// One figure of a benchmark, measured for the widget and for its floor in
// the same run, and how the two compare. Rows of the unit ratioUnit hold a
// ratio that judges the frame drive, named "CASE: FIGURE"; the table
// repeats them at its end, a line a case.
struct BenchRow
{
    QString measure;
    QString unit;
    double widget; // NaN: not measured
    double bare;
    QString comparison; // how the two relate, in words and numbers
};

extern const char *const ratioUnit;

// The title and the rows as a table on standard output, then the ratios
// among them as a table of their own.
void printBenchTable(const QString &title, const QList<BenchRow> &rows);
// The rows as JSON, with the Qt version and platform; false when the file
// cannot be written (said on standard error).
bool writeBenchJson(const QList<BenchRow> &rows, const QString &path);
// Runs another benchmark program on Qt's platform of the name given, its
// output forwarded, and returns the rows of the JSON it writes; empty when
// it fails.
QList<BenchRow> rowsOfProgram(const QString &program, const QStringList &arguments,
                              const QString &qtPlatform);

// The middle value; of an even count, the mean of the two middle ones; NaN
// without values.
double median(std::vector<double> values);
// The value below which the given share of the values lies (the nearest
// rank); NaN without values.
double percentile(std::vector<double> values, double share);
QString threeDecimals(double value);
// "lowest-highest" of the values.
QString spread(std::vector<double> values);
// The spread of the ratios round by round, "rounds 1.100-1.300"; and the
// ratio of the medians with it, "1.234 (rounds 1.100-1.300)".
QString roundsSpread(const std::vector<double> &values, const std::vector<double> &others);
QString ratioOfRounds(const std::vector<double> &values, const std::vector<double> &others);
double medianRatio(const std::vector<double> &values, const std::vector<double> &others);

// The options that every benchmark program takes: the seconds a
// measurement runs, the alternating rounds they are split into, and where
// the JSON goes.
struct BenchOptions
{
    double seconds; // at least 0.3
    int rounds;     // at least 1
    QString json;
};

// Adds those options to the parser, processes the command line and returns
// their values.
BenchOptions processOptions(QCommandLineParser &parser, const QString &defaultJson);

#endif // BENCHREPORT_H
