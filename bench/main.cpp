// What DirectX11Widget adds to each frame, measured side by side with the
// floor that Qt sets (a bare widget painted on screen with an empty paint),
// in one run; and what continuous update costs while the widget is hidden,
// beside the bare widget whose timer keeps running. Then, where it is built
// and an X display is there, the comparison on the X server with the
// stand-in rendering library (directx11bench_xcb, run as a program of its
// own on Qt's xcb platform). Prints a table and writes the same figures as
// JSON.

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

DirectX11Widget *startedWidget(QWidget *parent = nullptr)
{
    auto *widget = new DirectX11Widget(parent);
    widget->SetD3D11Manager(&noopManager);
    widget->SetHandleMouseInterface(&noopInput);
    widget->SetD3D11CallbackInterface(&noopRenderer);
    return widget;
}

// Frames per second that count() reports while the event loop runs freely.
double framesPerSecond(const std::function<long()> &count, double seconds)
{
    const long before = count();
    QElapsedTimer clock;
    clock.start();
    runEventLoopFor(seconds);
    return (count() - before) / (clock.nsecsElapsed() / 1e9);
}

// Nanoseconds per call of action, the median of rounds that alternate with
// the peer's so that both see the same machine.
std::pair<double, double> nanosecondsSideBySide(const std::function<void()> &widgetAction,
                                                const std::function<void()> &bareAction,
                                                int callsPerRound, int rounds)
{
    std::vector<double> widgetTimes, bareTimes;
    for (int round = 0; round < rounds; ++round) {
        for (auto *target : {&widgetTimes, &bareTimes}) {
            const auto &action = target == &widgetTimes ? widgetAction : bareAction;
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < callsPerRound; ++i)
                action();
            target->push_back(double(clock.nsecsElapsed()) / callsPerRound);
        }
    }
    return {median(widgetTimes), median(bareTimes)};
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

BenchRow continuousUpdate(double seconds)
{
    std::unique_ptr<DirectX11Widget> widget(startedWidget());
    std::unique_ptr<BareWidget> bare(new BareWidget);
    long widgetFrames = 0;
    QObject::connect(widget.get(), &DirectX11Widget::viewUpdated,
                     [&widgetFrames] { ++widgetFrames; });
    for (QWidget *window :
         {static_cast<QWidget *>(widget.get()), static_cast<QWidget *>(bare.get())}) {
        window->resize(320, 240);
        showAndSettle(window);
    }
    // Alternate the two, one at a time, so that neither steals the other's
    // event loop rounds.
    double widgetFps = 0, bareFps = 0;
    const int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        widget->setContinuousUpdate(true);
        widgetFps += framesPerSecond([&] { return widgetFrames; }, seconds / rounds) / rounds;
        widget->setContinuousUpdate(false);
        bare->setContinuousUpdate(true);
        bareFps += framesPerSecond([&] { return long(bare->paints()); }, seconds / rounds) / rounds;
        bare->setContinuousUpdate(false);
    }
    widget->shutdown();
    return {QStringLiteral("continuous update"), QStringLiteral("frames/s"), widgetFps, bareFps,
            QStringLiteral("widget/bare %1, widget/1000 (the 1 ms timer's limit) %2")
                .arg(widgetFps / bareFps, 0, 'f', 3)
                .arg(widgetFps / 1000.0, 0, 'f', 3)};
}

// While hidden, the widget's continuous-update timer rests; the bare widget's
// plain timer keeps firing. Measured in processor time while the event loop
// runs, the two alternating in rounds, beside the idle event loop.
struct LoopCost
{
    double cpuMsPerSecond = 0;
    double firingsPerSecond = 0;
};

LoopCost runLoopMeasuring(QTimer *timer, double seconds)
{
    long firings = 0;
    QMetaObject::Connection counting;
    if (timer)
        counting = QObject::connect(timer, &QTimer::timeout, [&firings] { ++firings; });
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runEventLoopFor(seconds);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    QObject::disconnect(counting);
    return {(processCpuSeconds() - cpuBefore) * 1000 / elapsed, firings / elapsed};
}

QList<BenchRow> hiddenContinuousUpdate(double seconds)
{
    std::unique_ptr<DirectX11Widget> widget(startedWidget());
    std::unique_ptr<BareWidget> bare(new BareWidget);
    for (QWidget *window :
         {static_cast<QWidget *>(widget.get()), static_cast<QWidget *>(bare.get())}) {
        window->resize(320, 240);
        showAndSettle(window);
        window->hide();
    }
    LoopCost widgetCost, bareCost, idleCost;
    const int rounds = 3;
    const double roundSeconds = seconds / rounds;
    const auto add = [rounds](LoopCost &sum, const LoopCost &round) {
        sum.cpuMsPerSecond += round.cpuMsPerSecond / rounds;
        sum.firingsPerSecond += round.firingsPerSecond / rounds;
    };
    for (int round = 0; round < rounds; ++round) {
        widget->setContinuousUpdate(true);
        add(widgetCost, runLoopMeasuring(widget->findChild<QTimer *>(), roundSeconds));
        widget->setContinuousUpdate(false);
        bare->setContinuousUpdate(true);
        add(bareCost, runLoopMeasuring(bare->findChild<QTimer *>(), roundSeconds));
        bare->setContinuousUpdate(false);
        add(idleCost, runLoopMeasuring(nullptr, roundSeconds));
    }
    widget->shutdown();
    return {{QStringLiteral("hidden, continuous update"), QStringLiteral("CPU ms/s"),
             widgetCost.cpuMsPerSecond, bareCost.cpuMsPerSecond,
             QStringLiteral("widget/bare %1; idle event loop %2 ms/s")
                 .arg(widgetCost.cpuMsPerSecond / bareCost.cpuMsPerSecond, 0, 'f', 3)
                 .arg(idleCost.cpuMsPerSecond, 0, 'f', 2)},
            {QStringLiteral("hidden, timer firings"), QStringLiteral("firings/s"),
             widgetCost.firingsPerSecond, bareCost.firingsPerSecond,
             QStringLiteral("widget/bare %1")
                 .arg(widgetCost.firingsPerSecond / bareCost.firingsPerSecond, 0, 'f', 3)}};
}

BenchRow repaintCost()
{
    std::unique_ptr<DirectX11Widget> widget(startedWidget());
    std::unique_ptr<BareWidget> bare(new BareWidget);
    for (QWidget *window :
         {static_cast<QWidget *>(widget.get()), static_cast<QWidget *>(bare.get())}) {
        window->resize(320, 240);
        showAndSettle(window);
    }
    const auto times = nanosecondsSideBySide([&] { widget->repaint(); }, [&] { bare->repaint(); },
                                             2000, 9);
    widget->shutdown();
    return {QStringLiteral("repaint()"), QStringLiteral("ns/frame"), times.first, times.second,
            QStringLiteral("difference %1 ns").arg(times.first - times.second, 0, 'f', 0)};
}

// Runs this program under callgrind for one kind of widget and returns the
// instructions per frame, or NaN when valgrind is not there.
double callgrindInstructions(const QString &kind, int frames)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return std::nan("");
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(valgrind,
                  {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                   QStringLiteral("--toggle-collect=directx11bench_repaints"),
                   QStringLiteral("--callgrind-out-file=/dev/null"),
                   QCoreApplication::applicationFilePath(), QStringLiteral("--callgrind-case"),
                   kind, QStringLiteral("--frames"), QString::number(frames)});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return std::nan("");
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Collected : (\\d+)"))
                                              .match(QString::fromLocal8Bit(
                                                  process.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble() / frames : std::nan("");
}

BenchRow repaintInstructions()
{
    const int frames = 1000;
    const double widget = callgrindInstructions(QStringLiteral("widget"), frames);
    const double bare = callgrindInstructions(QStringLiteral("bare"), frames);
    return {QStringLiteral("repaint() under callgrind"), QStringLiteral("instructions/frame"),
            widget, bare,
            std::isnan(widget) ? QStringLiteral("valgrind not found")
                               : QStringLiteral("difference %1").arg(widget - bare, 0, 'f', 0)};
}

int runCallgrindCase(const QString &kind, int frames)
{
    std::unique_ptr<QWidget> widget(
        kind == QLatin1String("bare") ? static_cast<QWidget *>(new BareWidget) : startedWidget());
    widget->resize(320, 240);
    showAndSettle(widget.get());
    directx11bench_repaints(widget.get(), 50); // warm-up, not counted
    directx11bench_repaints(widget.get(), frames);
    if (auto *view = qobject_cast<DirectX11Widget *>(widget.get()))
        view->shutdown();
    return 0;
}

QList<BenchRow> scaling(double seconds)
{
    QList<BenchRow> rows;
    for (int count : {1, 4, 16, 64}) {
        QWidget widgetWindow, bareWindow;
        auto *widgetGrid = new QGridLayout(&widgetWindow);
        auto *bareGrid = new QGridLayout(&bareWindow);
        const int columns = int(std::ceil(std::sqrt(double(count))));
        long widgetFrames = 0;
        QList<DirectX11Widget *> widgets;
        QList<BareWidget *> bares;
        for (int i = 0; i < count; ++i) {
            DirectX11Widget *widget = startedWidget(&widgetWindow);
            QObject::connect(widget, &DirectX11Widget::viewUpdated,
                             [&widgetFrames] { ++widgetFrames; });
            widgetGrid->addWidget(widget, i / columns, i % columns);
            widgets << widget;
            auto *bare = new BareWidget(&bareWindow);
            bareGrid->addWidget(bare, i / columns, i % columns);
            bares << bare;
        }
        for (QWidget *window : {&widgetWindow, &bareWindow}) {
            window->resize(640, 480);
            showAndSettle(window);
        }
        for (DirectX11Widget *widget : widgets)
            widget->setContinuousUpdate(true);
        const double widgetTotal = framesPerSecond([&] { return widgetFrames; }, seconds);
        for (DirectX11Widget *widget : widgets) {
            widget->setContinuousUpdate(false);
            widget->shutdown();
        }
        for (BareWidget *bare : bares)
            bare->setContinuousUpdate(true);
        const double bareTotal = framesPerSecond(
            [&] {
                long paints = 0;
                for (BareWidget *bare : bares)
                    paints += bare->paints();
                return paints;
            },
            seconds);
        for (BareWidget *bare : bares)
            bare->setContinuousUpdate(false);
        rows << BenchRow{
            QStringLiteral("%1 widget%2, per widget").arg(count).arg(count == 1 ? "" : "s"),
            QStringLiteral("frames/s"), widgetTotal / count, bareTotal / count,
            QStringLiteral("total %1 vs %2, widget/bare %3")
                .arg(widgetTotal, 0, 'f', 0)
                .arg(bareTotal, 0, 'f', 0)
                .arg(widgetTotal / bareTotal, 0, 'f', 3)};
    }
    return rows;
}

BenchRow mouseMoveForwarding()
{
    std::unique_ptr<DirectX11Widget> widget(startedWidget());
    std::unique_ptr<BareWidget> bare(new BareWidget);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    const auto times
        = nanosecondsSideBySide([&] { QCoreApplication::sendEvent(widget.get(), &move); },
                                [&] { QCoreApplication::sendEvent(bare.get(), &move); }, 100000, 9);
    widget->shutdown();
    return {QStringLiteral("mouse move delivered"), QStringLiteral("ns/event"), times.first,
            times.second,
            QStringLiteral("difference %1 ns").arg(times.first - times.second, 0, 'f', 1)};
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
    const QCommandLineOption frames(QStringLiteral("frames"),
                                    QStringLiteral("Internal: frames to count."),
                                    QStringLiteral("count"), QStringLiteral("1000"));
    parser.addOptions({noCallgrind, noXcb, callgrindCase, frames});
    parser.process(application);

    if (parser.isSet(callgrindCase))
        return runCallgrindCase(parser.value(callgrindCase), parser.value(frames).toInt());

    const double rateSeconds = options.seconds(parser);
    QList<BenchRow> rows;
    rows << continuousUpdate(rateSeconds) << hiddenContinuousUpdate(rateSeconds) << repaintCost();
    if (!parser.isSet(noCallgrind))
        rows << repaintInstructions();
    rows << scaling(rateSeconds / 2) << mouseMoveForwarding();

    printBenchTable(QStringLiteral("DirectX11Widget against a bare on-screen widget, Qt %1, "
                                   "platform %2")
                        .arg(QLatin1String(qVersion()), QGuiApplication::platformName()),
                    rows);

    const bool xcbMeasured = parser.isSet(noXcb) || addXcbComparison(rows, rateSeconds);
    return saveBenchJson(rows, options.json(parser)) && xcbMeasured ? 0 : 1;
}
