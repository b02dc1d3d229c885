// The widget on the real stack: DirectX11Widget with the Direct3D 11 manager
// and a renderer of a chosen GPU cost, beside two floors in one run: a plain
// Win32 window (no Qt) whose own PeekMessage loop drives the same manager and
// renderer, and a plain QWidget painted on screen whose 0 ms timer does (Qt's
// own path from a timer to a paint, without the widget's code). The widget
// runs at a 1 ms and at a 0 ms update interval; the four loops alternate in
// rounds. Prints a table and writes the same figures as JSON.
//
// Each case is a row of benchCases(): a frame cost and a window kind. Every
// case runs in a process of its own (this program, started again with
// --case), so that no case inherits windows, devices or event-loop state
// from the one before.

#include "BareWin32Window.h"
#include "BenchReport.h"
#include "GpuLoadRenderer.h"
#include "LoopRound.h"
#include "QtFloorWidget.h"
#include "ShowAndSettle.h"
#include "TimedManager.h"

#include <DirectX11Widget.h>
#include <direct3d11/Direct3D11Manager.h>

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qapplication.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QSize clientSize(320, 240); // of every window

struct BenchCase
{
    QString name;
    double targetMs; // what a frame of the bare loop should take; 0: a clear only
    bool child;      // the widgets as QMainWindows' central widgets, the bare window a child
};

QList<BenchCase> benchCases()
{
    QList<BenchCase> cases;
    for (const bool child : {false, true}) {
        const QString kind = child ? QStringLiteral("child window") : QStringLiteral("top-level");
        cases << BenchCase{QStringLiteral("clear only, ") + kind, 0, child}
              << BenchCase{QStringLiteral("1 ms GPU frame, ") + kind, 1, child}
              << BenchCase{QStringLiteral("4 ms GPU frame, ") + kind, 4, child};
    }
    return cases;
}

// The loops of a case, in the order of their first round.
enum Loop { BareLoop, Widget1MsLoop, Widget0MsLoop, QtFloorLoop, LoopCount };

const char *const loopNames[LoopCount] = {"bare Win32 loop", "widget 1 ms", "widget 0 ms",
                                          "Qt floor"};

using LoopRunners = std::vector<RenderLoop>; // in the order of Loop
using LoopRounds = std::vector<std::vector<LoopRound>>;

// Shows content at the client size, itself or as a QMainWindow's central
// widget, and waits until it is painted.
std::unique_ptr<QWidget> showWindow(QWidget *content, bool child, const QPoint &position)
{
    std::unique_ptr<QWidget> window = windowAround(content, child);
    window->move(position);
    window->resize(clientSize);
    showAndSettle(window.get());
    // Under Wine a QMainWindow's native child bound to a renderer before
    // its first paint was seen to get no paint at all: let the panel come.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return window;
}

void runWidget(DirectX11Widget *widget, int interval, double seconds)
{
    widget->setUpdateInterval(interval);
    widget->setContinuousUpdate(true);
    runEventLoopFor(seconds);
    widget->setContinuousUpdate(false);
}

void runFloor(QtFloorWidget *floor, double seconds)
{
    floor->setRunning(true);
    runEventLoopFor(seconds);
    floor->setRunning(false);
}

// Sets the renderer's quad count (at least 1, see GpuLoadRenderer) so that
// a bare frame takes about the target: the cost of a quad is estimated from
// the frames of 1 and of more quads, and corrected from each count's own
// frames until they are within 10 % of the target.
void calibrate(GpuLoadRenderer &renderer, const TimedManager &timed, const RenderLoop &bare,
               double targetMs)
{
    const auto frameMs = [&](int quads) {
        renderer.setQuadCount(quads);
        return measureLoopRound(timed, bare, 0.4).msPerFrame();
    };
    const double oneQuadMs = frameMs(1);
    int quads = 16;
    for (int step = 0; step < 6 && oneQuadMs < targetMs; ++step) {
        const double measuredMs = frameMs(quads);
        if (std::fabs(measuredMs - targetMs) <= 0.1 * targetMs)
            return;
        const double quadMs = qMax(1e-4, (measuredMs - oneQuadMs) / (quads - 1));
        quads = qBound(2, 1 + int(std::lround((targetMs - oneQuadMs) / quadMs)), 20000);
    }
    renderer.setQuadCount(oneQuadMs < targetMs ? quads : 1);
}

QString caseName(const BenchCase &benchCase)
{
    return benchCase.name
           + QStringLiteral(", %1 x %2").arg(clientSize.width()).arg(clientSize.height());
}

QString threeDecimals(double value)
{
    return QString::number(value, 'f', 3);
}

// The medians of a case's rounds, per loop.
struct LoopFigures
{
    double fps[LoopCount];
    double cpu[LoopCount]; // CPU outside RenderWindow, ms/frame
};

LoopFigures figuresOf(const LoopRounds &rounds)
{
    LoopFigures figures;
    for (int loop = 0; loop < LoopCount; ++loop) {
        figures.fps[loop] = medianOf(rounds[loop], &LoopRound::framesPerSecond);
        figures.cpu[loop] = medianOf(rounds[loop], &LoopRound::cpuMsOutsideRender);
    }
    return figures;
}

BenchRow bareFrameRow(const BenchCase &benchCase, const LoopFigures &figures, int quads)
{
    const QString target = benchCase.targetMs > 0
                               ? QStringLiteral("target %1 ms").arg(benchCase.targetMs)
                               : QStringLiteral("a clear only");
    return {caseName(benchCase) + QStringLiteral(": bare frame"), QStringLiteral("ms/frame"),
            std::nan(""), 1000.0 / figures.fps[BareLoop],
            QStringLiteral("%1, %2 quads").arg(target).arg(quads)};
}

BenchRow frameRateRow(const BenchCase &benchCase, const LoopFigures &figures, Loop loop)
{
    const double bare = figures.fps[BareLoop];
    return {caseName(benchCase) + QStringLiteral(": frame rate, ") + loopNames[loop],
            QStringLiteral("frames/s"), figures.fps[loop], bare,
            QStringLiteral("%1/bare %2")
                .arg(loopNames[loop], threeDecimals(figures.fps[loop] / bare))};
}

// The Qt floor's difference to the bare loop is Qt's own path.
BenchRow cpuRow(const BenchCase &benchCase, const LoopFigures &figures, Loop loop)
{
    const double difference = figures.cpu[loop] - figures.cpu[BareLoop];
    const QString comparison = loop == QtFloorLoop
                                   ? QStringLiteral("Qt's path (Qt floor - bare) %1 ms")
                                   : QStringLiteral("difference %1 ms");
    return {caseName(benchCase) + QStringLiteral(": CPU outside RenderWindow, ") + loopNames[loop],
            QStringLiteral("ms/frame"), figures.cpu[loop], figures.cpu[BareLoop],
            comparison.arg(threeDecimals(difference))};
}

BenchRow ownCodeRow(const BenchCase &benchCase, const LoopFigures &figures)
{
    const double widget = figures.cpu[Widget0MsLoop];
    const double floor = figures.cpu[QtFloorLoop];
    return {caseName(benchCase)
                + QStringLiteral(": the widget's own code, CPU outside RenderWindow"),
            QStringLiteral("ms/frame"), widget, floor,
            QStringLiteral("widget 0 ms - Qt floor %1 ms (the bare column: Qt floor)")
                .arg(threeDecimals(widget - floor))};
}

QList<BenchRow> rowsOf(const BenchCase &benchCase, const LoopRounds &rounds, int quads)
{
    const LoopFigures figures = figuresOf(rounds);
    const Loop measuredLoops[] = {Widget1MsLoop, Widget0MsLoop, QtFloorLoop};
    QList<BenchRow> rows{bareFrameRow(benchCase, figures, quads)};
    for (const Loop loop : measuredLoops)
        rows << frameRateRow(benchCase, figures, loop);
    for (const Loop loop : measuredLoops)
        rows << cpuRow(benchCase, figures, loop);
    rows << ownCodeRow(benchCase, figures);
    return rows;
}

// Attaches a window that no DirectX11Widget drives to the manager.
void bindWindow(TimedManager &timed, WId window, GpuLoadRenderer &renderer)
{
    timed.AttachWindow(window);
    timed.SetWindowRenderer(window, &renderer, -1);
}

void releaseWindow(TimedManager &timed, WId window, GpuLoadRenderer &renderer)
{
    renderer.ReleaseView(timed.LookupViewId(window));
    timed.DetachWindow(window);
}

// The warm-up makes the swap chains and the shaders; false when a loop
// rendered no frame.
bool warmUp(const TimedManager &timed, const LoopRunners &loops)
{
    for (const RenderLoop &loop : loops) {
        if (measureLoopRound(timed, loop, 0.5).frames <= 1)
            return false;
    }
    return true;
}

// One case: the three windows up at once, side by side, bound to one
// manager and one renderer; after a warm-up and the calibration, rounds go
// through the four loops.
QList<BenchRow> runCase(const BenchCase &benchCase, double seconds, int rounds)
{
    GpuLoadRenderer renderer;
    Direct3D11Manager manager;
    TimedManager timed(manager);

    auto *widget = new DirectX11Widget;
    std::unique_ptr<QWidget> widgetWindow = showWindow(widget, benchCase.child, QPoint(20, 40));
    widget->SetD3D11Manager(&timed);
    widget->SetD3D11CallbackInterface(&renderer);

    auto *floor = new QtFloorWidget(timed);
    std::unique_ptr<QWidget> floorWindow = showWindow(floor, benchCase.child,
                                                      QPoint(20, 80 + clientSize.height()));
    bindWindow(timed, floor->winId(), renderer);

    BareWin32Window bare(QRect(QPoint(40 + clientSize.width(), 40), clientSize), benchCase.child);
    if (!bare.isValid())
        return {};
    // (an empty result is a case that could not be measured)
    const WId bareWindow = reinterpret_cast<WId>(bare.target());
    bindWindow(timed, bareWindow, renderer);

    LoopRunners loops(LoopCount);
    loops[BareLoop] = [&](double time) { bare.renderFor(timed, time); };
    loops[Widget1MsLoop] = [&](double time) { runWidget(widget, 1, time); };
    loops[Widget0MsLoop] = [&](double time) { runWidget(widget, 0, time); };
    loops[QtFloorLoop] = [&](double time) { runFloor(floor, time); };
    renderer.setQuadCount(benchCase.targetMs > 0 ? 1 : 0);
    if (!warmUp(timed, loops))
        return {};
    if (benchCase.targetMs > 0)
        calibrate(renderer, timed, loops[BareLoop], benchCase.targetMs);
    const LoopRounds measured = alternateLoops(timed, loops, seconds, rounds);

    releaseWindow(timed, bareWindow, renderer);
    releaseWindow(timed, floor->winId(), renderer);
    widget->shutdown();
    return rowsOf(benchCase, measured, renderer.quadCount());
}

// Runs one case in a new process of this program and reads its rows back.
QList<BenchRow> runCaseProcess(int index, const QString &seconds, const QString &rounds)
{
    QTemporaryDir folder;
    const QString json = folder.filePath(QStringLiteral("case.json"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--case"), QString::number(index), QStringLiteral("--seconds"),
                   seconds, QStringLiteral("--rounds"), rounds, QStringLiteral("--json"), json});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return readBenchJson(json);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures DirectX11Widget with the Direct3D 11 manager beside a plain Win32 window "
        "and a plain QWidget driving the same manager and renderer, in one run. Figures are "
        "relative: compare the loops of one run, not machines."));
    parser.addHelpOption();
    const BenchOptions options(QStringLiteral("6"), QStringLiteral("3"),
                               QStringLiteral("bench-direct3d11-results.json"));
    options.addTo(parser);
    const QCommandLineOption caseIndex(QStringLiteral("case"),
                                       QStringLiteral("Internal: run only the case of this index."),
                                       QStringLiteral("index"));
    parser.addOption(caseIndex);
    parser.process(application);

    const double caseSeconds = options.seconds(parser);
    const int caseRounds = options.rounds(parser);
    const QList<BenchCase> cases = benchCases();
    if (parser.isSet(caseIndex)) {
        const int index = parser.value(caseIndex).toInt();
        if (index < 0 || index >= cases.size())
            return 2;
        const QList<BenchRow> rows = runCase(cases.at(index), caseSeconds, caseRounds);
        return !rows.isEmpty() && writeBenchJson(rows, options.json(parser)) ? 0 : 1;
    }

    QList<BenchRow> rows;
    for (int index = 0; index < cases.size(); ++index) {
        const QList<BenchRow> caseRows = runCaseProcess(index, QString::number(caseSeconds),
                                                        QString::number(caseRounds));
        if (caseRows.isEmpty()) {
            std::fprintf(stderr,
                         "directx11bench_direct3d11: %s could not be measured (no window, or "
                         "the widget rendered no frame)\n",
                         qPrintable(cases.at(index).name));
            return 1;
        }
        rows << caseRows;
    }

    const QString title = QStringLiteral("DirectX11Widget with the Direct3D 11 manager against a "
                                         "bare Win32 loop, Qt %1, platform %2")
                              .arg(QLatin1String(qVersion()), QGuiApplication::platformName());
    return reportBenchRows("directx11bench_direct3d11", title, rows, options.json(parser)) ? 0 : 1;
}
