#include "BenchReport.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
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
} // namespace

void printBenchTable(const QList<BenchRow> &rows)
{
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

BenchOptions::BenchOptions(const QString &defaultSeconds, const QString &defaultRounds,
                           const QString &defaultJson)
    : m_seconds(QStringLiteral("seconds"),
                QStringLiteral("Seconds a measurement runs (default %1).").arg(defaultSeconds),
                QStringLiteral("seconds"), defaultSeconds)
    , m_rounds(QStringLiteral("rounds"),
               QStringLiteral("Alternating rounds the seconds are split into (default %1).")
                   .arg(defaultRounds),
               QStringLiteral("count"), defaultRounds)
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

bool reportBenchRows(const char *program, const QString &title, const QList<BenchRow> &rows,
                     const QString &json)
{
    std::printf("%s\n", qPrintable(title));
    printBenchTable(rows);
    std::fflush(stdout);
    if (!writeBenchJson(rows, json)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, qPrintable(json));
        return false;
    }
    std::printf("JSON: %s\n", qPrintable(json));
    return true;
}
