/*
 * Turns benchmark rows into console tables and JSON, and reads such JSON back from another
 * benchmark program run as a child process. A figure that was not measured is NaN in memory, null
 * in the JSON and "n/a" in the main table, so it survives the round trip. The statistics take
 * vectors by value where they sort them, which leaves the caller's round order intact;
 * roundsSpread() needs that order to pair the rounds.
 */
#include "BenchReport.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qfile.h>
#include <QtCore/qhash.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

const char *const ratioUnit = "ratio";

namespace {
QString number(double value)
{
    if (std::isnan(value))
        return QStringLiteral("n/a");
    const double size = std::fabs(value);
    // Larger values get fewer decimals: 123.4 prints as 123, 12.34 as 12.3 and 0.1234 as 0.123.
    return QString::number(value, 'f', size >= 100 ? 0 : size >= 1 ? 1 : 3);
}

void printRows(const QList<BenchRow> &rows)
{
    const auto figure = [](const BenchRow &row, double value) {
        // Ratios keep three decimals at any size, since number() would cut 1.234 to 1.2.
        return row.unit == QLatin1String(ratioUnit) && !std::isnan(value) ? threeDecimals(value)
                                                                          : number(value);
    };
    int width = 28;
    for (const BenchRow &row : rows)
        width = qMax(width, int(row.measure.size()));
    std::printf("%-*s %-18s %10s %10s  %s\n", width, "measure", "unit", "widget", "bare",
                "comparison");
    for (const BenchRow &row : rows) {
        std::printf("%-*s %-18s %10s %10s  %s\n", width, qPrintable(row.measure),
                    qPrintable(row.unit), qPrintable(figure(row, row.widget)),
                    qPrintable(figure(row, row.bare)), qPrintable(row.comparison));
    }
}

// The rows of a file that writeBenchJson() wrote; empty when it cannot be
// read.
QList<BenchRow> readBenchJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<BenchRow> rows;
    const QJsonArray results
        = QJsonDocument::fromJson(file.readAll()).object().value("results").toArray();
    for (const QJsonValue &value : results) {
        const QJsonObject row = value.toObject();
        const auto figure = [&row](const char *key) {
            const QJsonValue value = row.value(QLatin1String(key));
            // A null or absent figure becomes NaN again, the reverse of what writeBenchJson()
            // does.
            return value.isDouble() ? value.toDouble() : std::nan("");
        };
        rows << BenchRow{row.value("measure").toString(), row.value("unit").toString(),
                         figure("widget"), figure("bare"), row.value("comparison").toString()};
    }
    return rows;
}
// The ratios as a table of their own, a line a case and a column a ratio,
// the columns numbered and named below it.
void printRatios(const QList<BenchRow> &rows)
{
    QStringList cases, figures;
    QHash<QString, double> values;
    for (const BenchRow &row : rows) {
        // The first ": " separates case from figure, so a case name must not contain one itself.
        // "top-level: frame rate" gives the case "top-level" and the figure "frame rate"; a ratio
        // without the separator appears in the main table only.
        const int split = row.measure.indexOf(QLatin1String(": "));
        if (row.unit != QLatin1String(ratioUnit) || split < 0)
            continue;
        const QString benchCase = row.measure.left(split);
        const QString figure = row.measure.mid(split + 2);
        // The lists keep the order of first appearance for lines and columns, which the hash would
        // not.
        if (!cases.contains(benchCase))
            cases << benchCase;
        if (!figures.contains(figure))
            figures << figure;
        // A later row with the same case and figure replaces the earlier value.
        values.insert(benchCase + QLatin1Char('\n') + figure, row.widget);
    }
    if (cases.isEmpty())
        return;
    int width = 4;
    for (const QString &benchCase : cases)
        width = qMax(width, int(benchCase.size()));
    std::printf("\nThe frame drive's ratios, medians of the rounds:\n%-*s", width, "case");
    for (int column = 1; column <= figures.size(); ++column)
        std::printf(" %7d", column);
    for (const QString &benchCase : cases) {
        std::printf("\n%-*s", width, qPrintable(benchCase));
        for (const QString &figure : figures) {
            const auto value = values.constFind(benchCase + QLatin1Char('\n') + figure);
            // A case that lacks this figure gets a blank cell, which keeps the columns aligned.
            std::printf(" %7s", value == values.cend() ? "" : qPrintable(threeDecimals(*value)));
        }
    }
    for (int column = 1; column <= figures.size(); ++column)
        std::printf("%s%d: %s", column == 1 ? "\n\n" : "\n", column,
                    qPrintable(figures[column - 1]));
    std::printf("\n");
}
} // namespace

void printBenchTable(const QString &title, const QList<BenchRow> &rows)
{
    std::printf("%s\n", qPrintable(title));
    printRows(rows);
    printRatios(rows);
    // Redirected output is usually buffered in full; flushing puts the table ahead of whatever a
    // child process with forwarded output prints later.
    std::fflush(stdout);
}

bool writeBenchJson(const QList<BenchRow> &rows, const QString &path)
{
    QJsonArray array;
    // JSON has no NaN, so such a figure is stored as null.
    const auto json = [](double value) { return std::isnan(value) ? QJsonValue() : value; };
    for (const BenchRow &row : rows) {
        array.append(QJsonObject{{"measure", row.measure},
                                 {"unit", row.unit},
                                 {"widget", json(row.widget)},
                                 {"bare", json(row.bare)},
                                 {"comparison", row.comparison}});
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(path));
        return false;
    }
    file.write(QJsonDocument(QJsonObject{{"platform", QGuiApplication::platformName()},
                                         {"qt", QString::fromLatin1(qVersion())},
                                         {"results", array}})
                   .toJson());
    return true;
}

QList<BenchRow> rowsOfProgram(const QString &program, const QStringList &arguments,
                              const QString &qtPlatform)
{
    // The folder is deleted when this function returns, so the rows have to be read before then.
    QTemporaryDir folder;
    const QString json = folder.filePath(QStringLiteral("rows.json"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child's environment is changed; this process keeps its own platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qtPlatform);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The path comes after the caller's arguments because QCommandLineParser::value() returns the
    // last value given, so it wins over an earlier --json.
    process.start(program, QStringList(arguments) << QStringLiteral("--json") << json);
    // -1 waits without a time limit. A program that could not be started also ends up here, since
    // waitForFinished() then returns false.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return readBenchJson(json);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // For 1, 2, 3, 4 the middle index is 2, so the values at 1 and 2 are averaged to 2.5; for
    // three values index 1 is taken as it is.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    // The rank counts from 1: a share of 0.95 of 10 values gives 9.5, rounded up to 10, which is
    // index 9. A share of 0 gives rank 0, which the bound below raises to 1 so that the index
    // cannot wrap around.
    const size_t rank = size_t(std::ceil(share * values.size()));
    return values[qBound<size_t>(1, rank, values.size()) - 1];
}

QString threeDecimals(double value)
{
    return QString::number(value, 'f', 3);
}

QString spread(std::vector<double> values)
{
    if (values.empty())
        return QStringLiteral("n/a");
    std::sort(values.begin(), values.end());
    return threeDecimals(values.front()) + QStringLiteral("-") + threeDecimals(values.back());
}

double medianRatio(const std::vector<double> &values, const std::vector<double> &others)
{
    // This divides the medians and is not the median of the per-round ratios, so the two can
    // differ. It is NaN when either side has no values.
    return median(values) / median(others);
}

QString roundsSpread(const std::vector<double> &values, const std::vector<double> &others)
{
    std::vector<double> ratios;
    // Rounds are paired by index, and the surplus of the longer list is ignored. Values 2, 6 over
    // 1, 2 give the ratios 2 and 3, hence "rounds 2.000-3.000"; without a pair the text is "rounds
    // n/a".
    for (size_t round = 0; round < qMin(values.size(), others.size()); ++round)
        ratios.push_back(values[round] / others[round]);
    return QStringLiteral("rounds ") + spread(ratios);
}

QString ratioOfRounds(const std::vector<double> &values, const std::vector<double> &others)
{
    return QStringLiteral("%1 (%2)").arg(threeDecimals(medianRatio(values, others)),
                                         roundsSpread(values, others));
}

BenchOptions processOptions(QCommandLineParser &parser, const QString &defaultJson)
{
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Seconds a measurement runs (default 3)."),
                                     QStringLiteral("seconds"), QStringLiteral("3"));
    const QCommandLineOption
        rounds(QStringLiteral("rounds"),
               QStringLiteral("Alternating rounds the seconds are split into (default 9)."),
               QStringLiteral("count"), QStringLiteral("9"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Where the JSON goes (default %1).")
                                      .arg(defaultJson),
                                  QStringLiteral("file"), defaultJson);
    parser.addHelpOption();
    parser.addOptions({seconds, rounds, json});
    // The application object must exist by now. For --help or an unknown option process() ends the
    // program and does not return.
    parser.process(*QCoreApplication::instance());
    // Text that is not a number converts to 0, so it ends up at the minimum of 0.3 seconds or 1
    // round, not at the default.
    return {qMax(0.3, parser.value(seconds).toDouble()), qMax(1, parser.value(rounds).toInt()),
            parser.value(json)};
}
