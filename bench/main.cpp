// What DirectX11Widget adds to each frame, measured side by side with the
// floor that Qt sets (a bare widget painted on screen with an empty paint),
// in one run; and what continuous update costs while the widget is hidden,
// beside the bare widget whose timer keeps running. Then, where it is built
// and an X display is there, the comparison on the X server
// (directx11bench_xcb, run as a program of its own on Qt's xcb platform).
// Prints a table and writes the same figures as JSON.

#include "BenchDoubles.h"
#include "BenchReport.h"
#include "CpuTime.h"
#include "LoopRound.h"
#include "ShowAndSettle.h"

#include <DirectX11Widget.h>

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgridlayout.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

NoopManager noopManager;
NoopRenderer noopRenderer;
NoopInputHandler noopInput;

const int callgrindFrames = 1000;

DirectX11Widget *startedWidget(QWidget *parent = nullptr)
{
    auto *widget = new DirectX11Widget(parent);
    widget->SetD3D11Manager(&noopManager);
    widget->SetHandleMouseInterface(&noopInput);
    widget->SetD3D11CallbackInterface(&noopRenderer);
    return widget;
}

// A started DirectX11Widget beside its floor, both 320 x 240.
struct SideBySide
{
    SideBySide()
    {
        QObject::connect(widget.get(), &DirectX11Widget::viewUpdated, [this] { ++widgetFrames; });
        widget->resize(320, 240);
        bare->resize(320, 240);
    }
    ~SideBySide() { widget->shutdown(); }

    void show()
    {
        showAndSettle(widget.get());
        showAndSettle(bare.get());
    }

    std::unique_ptr<DirectX11Widget> widget{startedWidget()};
    std::unique_ptr<BareWidget> bare{new BareWidget};
    long widgetFrames = 0;
};

// What the event loop did a second while it ran freely: the frames that
// count reports, the processor time of the whole process and the firings
// of the timer.
struct LoopRate
{
    double frames = 0;
    double cpuMs = 0;
    double firings = 0;

    void add(const LoopRate &other, double weight)
    {
        frames += weight * other.frames;
        cpuMs += weight * other.cpuMs;
        firings += weight * other.firings;
    }
};

LoopRate runEventLoopMeasuring(const std::function<long()> &count, QTimer *timer, double seconds)
{
    long firings = 0;
    QMetaObject::Connection counting;
    if (timer)
        counting = QObject::connect(timer, &QTimer::timeout, [&firings] { ++firings; });
    const long framesBefore = count ? count() : 0;
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runEventLoopFor(seconds);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    QObject::disconnect(counting);
    return {((count ? count() : 0) - framesBefore) / elapsed,
            (processCpuSeconds() - cpuBefore) * 1000 / elapsed, firings / elapsed};
}

// The means of three rounds in which the widget's continuous update and the
// bare widget's take turns, one at a time, so that neither steals the
// other's event loop rounds; the idle event loop takes its turn too.
struct TurnRates
{
    LoopRate widget, bare, idle;
};

TurnRates continuousUpdateInTurns(SideBySide &windows, double seconds)
{
    TurnRates rates;
    const int rounds = 3;
    const double roundSeconds = seconds / rounds;
    for (int round = 0; round < rounds; ++round) {
        windows.widget->setContinuousUpdate(true);
        rates.widget.add(runEventLoopMeasuring([&] { return windows.widgetFrames; },
                                               windows.widget->findChild<QTimer *>(), roundSeconds),
                         1.0 / rounds);
        windows.widget->setContinuousUpdate(false);
        windows.bare->setContinuousUpdate(true);
        rates.bare.add(runEventLoopMeasuring([&] { return long(windows.bare->paints()); },
                                             windows.bare->findChild<QTimer *>(), roundSeconds),
                       1.0 / rounds);
        windows.bare->setContinuousUpdate(false);
        rates.idle.add(runEventLoopMeasuring(nullptr, nullptr, roundSeconds), 1.0 / rounds);
    }
    return rates;
}

QString ratio(double widget, double bare)
{
    return QStringLiteral("widget/bare %1").arg(widget / bare, 0, 'f', 3);
}

// Shown, then hidden: while hidden, the widget's continuous-update timer
// rests; the bare widget's plain timer keeps firing.
QList<BenchRow> continuousUpdate(double seconds)
{
    SideBySide windows;
    windows.show();
    const TurnRates shown = continuousUpdateInTurns(windows, seconds);
    windows.widget->hide();
    windows.bare->hide();
    const TurnRates hidden = continuousUpdateInTurns(windows, seconds);
    return {{QStringLiteral("continuous update"), QStringLiteral("frames/s"), shown.widget.frames,
             shown.bare.frames,
             ratio(shown.widget.frames, shown.bare.frames)
                 + QStringLiteral(", widget/1000 (the 1 ms timer's limit) %1")
                       .arg(shown.widget.frames / 1000.0, 0, 'f', 3)},
            {QStringLiteral("hidden, continuous update"), QStringLiteral("CPU ms/s"),
             hidden.widget.cpuMs, hidden.bare.cpuMs,
             ratio(hidden.widget.cpuMs, hidden.bare.cpuMs)
                 + QStringLiteral("; idle event loop %1 ms/s").arg(hidden.idle.cpuMs, 0, 'f', 2)},
            {QStringLiteral("hidden, timer firings"), QStringLiteral("firings/s"),
             hidden.widget.firings, hidden.bare.firings,
             ratio(hidden.widget.firings, hidden.bare.firings)}};
}

// Nanoseconds per call of each action, the medians of rounds that alternate
// between the two so that both see the same machine.
std::pair<double, double> nanosecondsSideBySide(const std::function<void()> &widgetAction,
                                                const std::function<void()> &bareAction,
                                                int callsPerRound)
{
    std::vector<double> widgetTimes, bareTimes;
    for (int round = 0; round < 9; ++round) {
        for (auto *times : {&widgetTimes, &bareTimes}) {
            const auto &action = times == &widgetTimes ? widgetAction : bareAction;
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < callsPerRound; ++i)
                action();
            times->push_back(double(clock.nsecsElapsed()) / callsPerRound);
        }
    }
    return {median(widgetTimes), median(bareTimes)};
}

BenchRow repaintCost()
{
    SideBySide windows;
    windows.show();
    const auto times = nanosecondsSideBySide([&] { windows.widget->repaint(); },
                                             [&] { windows.bare->repaint(); }, 2000);
    return {QStringLiteral("repaint()"), QStringLiteral("ns/frame"), times.first, times.second,
            QStringLiteral("difference %1 ns").arg(times.first - times.second, 0, 'f', 0)};
}

BenchRow mouseMoveForwarding()
{
    SideBySide windows;
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    const auto times
        = nanosecondsSideBySide([&] { QCoreApplication::sendEvent(windows.widget.get(), &move); },
                                [&] { QCoreApplication::sendEvent(windows.bare.get(), &move); },
                                100000);
    return {QStringLiteral("mouse move delivered"), QStringLiteral("ns/event"), times.first,
            times.second,
            QStringLiteral("difference %1 ns").arg(times.first - times.second, 0, 'f', 1)};
}

} // namespace

// Kept out of line under this plain name so that callgrind can count the
// instructions spent inside it alone (--toggle-collect).
extern "C" Q_NEVER_INLINE void directx11bench_repaints(QWidget *widget, int frames)
{
    for (int i = 0; i < frames; ++i)
        widget->repaint();
}

namespace {

// Runs this program under callgrind for one kind of widget and returns the
// instructions per frame, or NaN when valgrind is not there.
double callgrindInstructions(const QString &kind)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return std::nan("");
    QProcess process;
    process.start(valgrind,
                  {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                   QStringLiteral("--toggle-collect=directx11bench_repaints"),
                   QStringLiteral("--callgrind-out-file=/dev/null"),
                   QCoreApplication::applicationFilePath(), QStringLiteral("--callgrind-case"),
                   kind});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return std::nan("");
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Collected : (\\d+)"))
                                              .match(QString::fromLocal8Bit(
                                                  process.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble() / callgrindFrames : std::nan("");
}

BenchRow repaintInstructions()
{
    const double widget = callgrindInstructions(QStringLiteral("widget"));
    const double bare = callgrindInstructions(QStringLiteral("bare"));
    return {QStringLiteral("repaint() under callgrind"), QStringLiteral("instructions/frame"),
            widget, bare,
            std::isnan(widget) ? QStringLiteral("valgrind not found")
                               : QStringLiteral("difference %1").arg(widget - bare, 0, 'f', 0)};
}

int runCallgrindCase(const QString &kind)
{
    std::unique_ptr<QWidget> widget(
        kind == QLatin1String("bare") ? static_cast<QWidget *>(new BareWidget) : startedWidget());
    widget->resize(320, 240);
    showAndSettle(widget.get());
    directx11bench_repaints(widget.get(), 50); // warm-up, not counted
    directx11bench_repaints(widget.get(), callgrindFrames);
    if (auto *view = qobject_cast<DirectX11Widget *>(widget.get()))
        view->shutdown();
    return 0;
}

// Frames a second of all the widgets of a window, 640 x 480, in a grid.
double gridFramesPerSecond(int count, bool bare, double seconds)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    const int columns = int(std::ceil(std::sqrt(double(count))));
    long widgetFrames = 0;
    QList<DirectX11Widget *> widgets;
    QList<BareWidget *> bares;
    for (int i = 0; i < count; ++i) {
        QWidget *cell;
        if (bare) {
            bares << new BareWidget(&window);
            cell = bares.last();
        } else {
            widgets << startedWidget(&window);
            cell = widgets.last();
            QObject::connect(widgets.last(), &DirectX11Widget::viewUpdated,
                             [&widgetFrames] { ++widgetFrames; });
        }
        grid->addWidget(cell, i / columns, i % columns);
    }
    window.resize(640, 480);
    showAndSettle(&window);
    for (DirectX11Widget *widget : widgets)
        widget->setContinuousUpdate(true);
    for (BareWidget *widget : bares)
        widget->setContinuousUpdate(true);
    const LoopRate rate = runEventLoopMeasuring(
        [&] {
            long paints = widgetFrames;
            for (BareWidget *widget : bares)
                paints += widget->paints();
            return paints;
        },
        nullptr, seconds);
    for (DirectX11Widget *widget : widgets) {
        widget->setContinuousUpdate(false);
        widget->shutdown();
    }
    return rate.frames;
}

QList<BenchRow> scaling(double seconds)
{
    QList<BenchRow> rows;
    for (int count : {1, 4, 16, 64}) {
        const double widgetTotal = gridFramesPerSecond(count, false, seconds);
        const double bareTotal = gridFramesPerSecond(count, true, seconds);
        rows << BenchRow{
            QStringLiteral("%1 widget%2, per widget").arg(count).arg(count == 1 ? "" : "s"),
            QStringLiteral("frames/s"), widgetTotal / count, bareTotal / count,
            QStringLiteral("total %1 vs %2, ").arg(widgetTotal, 0, 'f', 0).arg(bareTotal, 0, 'f', 0)
                + ratio(widgetTotal, bareTotal)};
    }
    return rows;
}

// The comparison on the X server, from the program beside this one, run
// on Qt's xcb platform: its rows are added. It is skipped when it is not
// built (it needs xcb) or there is no X display; false when it fails.
bool addXcbComparison(QList<BenchRow> &rows, double seconds)
{
    const QString program = QCoreApplication::applicationDirPath()
                            + QStringLiteral("/directx11bench_xcb");
    if (!QFileInfo::exists(program) || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "directx11bench: the comparison on the X server needs "
                             "directx11bench_xcb beside this program and a DISPLAY: skipped\n");
        return true;
    }
    const QList<BenchRow> xcbRows
        = rowsOfProgram(program, {QStringLiteral("--seconds"), QString::number(seconds)},
                        QStringLiteral("xcb"));
    if (xcbRows.isEmpty())
        std::fprintf(stderr, "directx11bench: directx11bench_xcb failed\n");
    rows << xcbRows;
    return !xcbRows.isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures DirectX11Widget beside a bare widget painted on screen, in one run. "
        "Figures are relative: compare the two columns, not machines."));
    parser.addHelpOption();
    const BenchOptions options(QStringLiteral("bench-results.json"));
    options.addTo(parser, false);
    const QCommandLineOption noCallgrind(QStringLiteral("no-callgrind"),
                                         QStringLiteral("Skip the instruction counts."));
    const QCommandLineOption noXcb(QStringLiteral("no-xcb"),
                                   QStringLiteral("Skip the comparison on the X server."));
    const QCommandLineOption callgrindCase(QStringLiteral("callgrind-case"),
                                           QStringLiteral(
                                               "Internal: one callgrind run (widget or bare)."),
                                           QStringLiteral("kind"));
    parser.addOptions({noCallgrind, noXcb, callgrindCase});
    parser.process(application);

    if (parser.isSet(callgrindCase))
        return runCallgrindCase(parser.value(callgrindCase));

    const double seconds = options.seconds(parser);
    QList<BenchRow> rows;
    rows << continuousUpdate(seconds) << repaintCost();
    if (!parser.isSet(noCallgrind))
        rows << repaintInstructions();
    rows << scaling(seconds / 2) << mouseMoveForwarding();
    printBenchTable(QStringLiteral("DirectX11Widget against a bare on-screen widget, Qt %1, "
                                   "platform %2")
                        .arg(QLatin1String(qVersion()), QGuiApplication::platformName()),
                    rows);

    const bool xcbMeasured = parser.isSet(noXcb) || addXcbComparison(rows, seconds);
    return saveBenchJson(rows, options.json(parser)) && xcbMeasured ? 0 : 1;
}
