#include "BenchReport.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>

#include <cmath>
#include <cstdio>

namespace {
QString number(double value)
{
    if (std::isnan(value))
        return QStringLiteral("n/a");
    const double size = std::fabs(value);
    return QString::number(value, 'f', size >= 100 ? 0 : size >= 1 ? 1 : 3);
}

QJsonValue jsonNumber(double value)
{
    return std::isnan(value) ? QJsonValue() : QJsonValue(value);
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
            return row.value(QLatin1String(key)).isDouble()
                       ? row.value(QLatin1String(key)).toDouble()
                       : std::nan("");
        };
        rows << BenchRow{row.value("measure").toString(), row.value("unit").toString(),
                         figure("widget"), figure("bare"), row.value("comparison").toString()};
    }
    return rows;
}
} // namespace

void printBenchTable(const QString &title, const QList<BenchRow> &rows)
{
    std::printf("%s\n", qPrintable(title));
    int width = 28;
    for (const BenchRow &row : rows)
        width = qMax(width, int(row.measure.size()));
    std::printf("%-*s %-20s %12s %12s  %s\n", width, "measure", "unit", "widget", "bare",
                "comparison");
    for (const BenchRow &row : rows) {
        std::printf("%-*s %-20s %12s %12s  %s\n", width, qPrintable(row.measure),
                    qPrintable(row.unit), qPrintable(number(row.widget)),
                    qPrintable(number(row.bare)), qPrintable(row.comparison));
    }
    std::fflush(stdout);
}

bool writeBenchJson(const QList<BenchRow> &rows, const QString &path)
{
    QJsonArray array;
    for (const BenchRow &row : rows) {
        array.append(QJsonObject{{"measure", row.measure},
                                 {"unit", row.unit},
                                 {"widget", jsonNumber(row.widget)},
                                 {"bare", jsonNumber(row.bare)},
                                 {"comparison", row.comparison}});
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QJsonDocument(QJsonObject{{"platform", QGuiApplication::platformName()},
                                         {"qt", QString::fromLatin1(qVersion())},
                                         {"results", array}})
                   .toJson());
    return true;
}

bool saveBenchJson(const QList<BenchRow> &rows, const QString &path)
{
    if (!writeBenchJson(rows, path)) {
        std::fprintf(stderr, "%s: cannot write %s\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(path));
        return false;
    }
    std::printf("JSON: %s\n", qPrintable(path));
    return true;
}

QList<BenchRow> rowsOfProgram(const QString &program, const QStringList &arguments,
                              const QString &qtPlatform)
{
    QTemporaryDir folder;
    const QString json = folder.filePath(QStringLiteral("rows.json"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qtPlatform);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, QStringList(arguments) << QStringLiteral("--json") << json);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return readBenchJson(json);
}

BenchOptions::BenchOptions(const QString &defaultJson)
    : m_seconds(QStringLiteral("seconds"),
                QStringLiteral("Seconds a measurement runs (default 3)."),
                QStringLiteral("seconds"), QStringLiteral("3"))
    , m_rounds(QStringLiteral("rounds"),
               QStringLiteral("Alternating rounds the seconds are split into (default 9)."),
               QStringLiteral("count"), QStringLiteral("9"))
    , m_json(QStringLiteral("json"),
             QStringLiteral("Where the JSON goes (default %1).").arg(defaultJson),
             QStringLiteral("file"), defaultJson)
{
}

void BenchOptions::addTo(QCommandLineParser &parser, bool withRounds) const
{
    parser.addOption(m_seconds);
    if (withRounds)
        parser.addOption(m_rounds);
    parser.addOption(m_json);
}

double BenchOptions::seconds(const QCommandLineParser &parser) const
{
    return qMax(0.3, parser.value(m_seconds).toDouble());
}

int BenchOptions::rounds(const QCommandLineParser &parser) const
{
    return qMax(1, parser.value(m_rounds).toInt());
}

QString BenchOptions::json(const QCommandLineParser &parser) const
{
    return parser.value(m_json);
}
