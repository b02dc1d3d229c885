// directx11bench_xcb and directx11bench_direct3d11: DirectX11Widget on a
// window system, with the platform's manager and a renderer of a chosen
// frame cost (RenderStack), in rounds that alternate with a bare native
// window's own loop (BareWindow), Qt's floor (FloorWidget) and the drives
// that post their paints; then rounds of every Qt loop with the probe
// (DriveProbe). bench/README.md gives the method. Each case (a frame cost
// on a window kind) runs in a process of its own, this program started
// again with --case, so that none inherits windows, devices or event-loop
// state from the one before.

#include "BareWindow.h"
#include "BenchReport.h"
#include "DriveProbe.h"
#include "FloorWidget.h"
#include "LoopRound.h"
#include "RenderStack.h"
#include "TimedManager.h"

#include <DirectX11Widget.h>

#include <QtCore/qcommandlineparser.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const QSize clientSize(320, 240); // of every window

// What a frame costs beyond a clear: work on the driver's threads (a load
// of the renderer, calibrated so that a frame of the bare loop takes about
// driverMs), or processor time of the GUI thread inside RenderWindow (guiMs
// of spinning there, as a renderer that records its draw calls on the GUI
// thread takes).
struct FrameCost
{
    const char *name;
    double driverMs;
    double guiMs;
};

struct WindowKind
{
    const char *name;
    bool child; // the widgets as QMainWindows' central widgets, the bare window a child
};

const FrameCost frameCosts[] = {{"clear only", 0, 0},
                                {"1 ms frame", 1, 0},
                                {"4 ms frame", 4, 0},
                                {"1 ms GUI-thread frame", 0, 1},
                                {"4 ms GUI-thread frame", 0, 4}};
const WindowKind windowKinds[] = {{"top-level", false}, {"child window", true}};

struct BenchCase
{
    WindowKind kind;
    FrameCost cost;

    QString name() const
    {
        return QStringLiteral("%1 %2, %3").arg(BareWindow::systemName, kind.name, cost.name);
    }
};

QList<BenchCase> benchCases()
{
    QList<BenchCase> cases;
    for (const WindowKind &kind : windowKinds) {
        for (const FrameCost &cost : frameCosts)
            cases << BenchCase{kind, cost};
    }
    return cases;
}

// The loops of a case, in the order of their first round. The posted loops
// drive the widget as continuous update did before it painted frames at
// once: a timer whose every firing calls update(); the Qt floor repaints
// at once from its 0 ms timer, the posted floor calls update().
enum Loop { BareLoop, Widget1Ms, Widget0Ms, QtFloor, Posted1Ms, Posted0Ms, PostedFloor, LoopCount };
const char *const loopNames[LoopCount] = {"bare loop",           "widget 1 ms",
                                          "widget 0 ms",         "Qt floor",
                                          "widget 1 ms, posted", "widget 0 ms, posted",
                                          "Qt floor, posted"};
// The probe measures every loop that runs Qt's event loop.
const int firstProbed = Widget1Ms;

// Shows content at the client size, itself or as a QMainWindow's central
// widget, and waits until it is painted.
std::unique_ptr<QWidget> showWindow(QWidget *content, bool child, const QPoint &position)
{
    QWidget *window = content;
    if (child) {
        auto *mainWindow = new QMainWindow;
        mainWindow->setCentralWidget(content);
        window = mainWindow;
    }
    window->move(position);
    window->resize(clientSize);
    showAndSettle(window);
    // Under Wine a QMainWindow's native child bound to a renderer before
    // its first paint was seen to get no paint at all: let the panel come.
    runEventLoopFor(0.5);
    return std::unique_ptr<QWidget>(window);
}

// The windows of a case, up at once side by side, not overlapping, bound to
// one manager and one renderer, which renders with the load given from the
// first frame on; and the probe with its other widget.
struct CaseWindows
{
    CaseWindows(bool child, int load);
    ~CaseWindows();
    bool isValid() const
    {
        return bare->isValid() && widget->size() == clientSize && probe.isValid();
    }
    // Runs the loop for the seconds given.
    void run(int loop, double seconds);
    // The area on the screen of the window that the loop renders.
    QRect target(int loop) const
    {
        const QWidget *window = loop == QtFloor || loop == PostedFloor
                                    ? static_cast<const QWidget *>(floor)
                                    : widget;
        return QRect(window->mapToGlobal(QPoint(0, 0)), clientSize);
    }
    // Binds or releases a window that no DirectX11Widget drives.
    void bind(WId window, bool bound);

    RenderStack stack;
    TimedManager timed{stack.manager()};
    DriveProbe probe{timed};
    DirectX11Widget *widget = new DirectX11Widget;
    std::unique_ptr<QWidget> widgetWindow;
    FloorWidget *floor = new FloorWidget(&timed);
    std::unique_ptr<QWidget> floorWindow;
    std::unique_ptr<BareWindow> bare;
};

CaseWindows::CaseWindows(bool child, int load)
{
    stack.setLoad(load);
    widgetWindow = showWindow(widget, child, QPoint(20, 40));
    widget->SetD3D11Manager(&timed);
    widget->SetD3D11CallbackInterface(&stack.renderer());
    widget->SetHandleMouseInterface(&probe);
    floorWindow = showWindow(floor, child, QPoint(20, 80 + clientSize.height()));
    floor->setInputHandler(&probe);
    bind(floor->winId(), true);
    bare.reset(new BareWindow(QRect(QPoint(40 + clientSize.width(), 40), clientSize), child));
    if (bare->isValid())
        bind(bare->target(), true);
    probe.otherWidget().setGeometry(
        QRect(QPoint(40 + clientSize.width(), 80 + clientSize.height()), QSize(64, 48)));
    showAndSettle(&probe.otherWidget());
}

CaseWindows::~CaseWindows()
{
    if (bare->isValid())
        bind(bare->target(), false);
    bind(floor->winId(), false);
    widget->shutdown();
}

void CaseWindows::bind(WId window, bool bound)
{
    if (bound) {
        timed.AttachWindow(window);
        timed.SetWindowRenderer(window, &stack.renderer(), -1);
    } else {
        stack.renderer().ReleaseView(timed.LookupViewId(window));
        timed.DetachWindow(window);
    }
}

void CaseWindows::run(int loop, double seconds)
{
    if (loop == BareLoop)
        return bare->renderFor(timed, seconds);
    const int intervalMs = loop == Widget1Ms || loop == Posted1Ms ? 1 : 0;
    QTimer posting;
    QObject::connect(&posting, &QTimer::timeout, widget, QOverload<>::of(&QWidget::update));
    if (loop == QtFloor || loop == PostedFloor) {
        floor->drive(0, loop == QtFloor);
    } else if (loop == Posted1Ms || loop == Posted0Ms) {
        posting.start(intervalMs);
    } else {
        widget->setUpdateInterval(intervalMs);
        widget->setContinuousUpdate(true);
    }
    runEventLoopFor(seconds);
    floor->drive(-1);
    widget->setContinuousUpdate(false);
}

// Sets the renderer's load so that a frame of the bare loop takes about the
// target: from the frames of the least load and of a guess, a straight line
// through the two, corrected from each load's own frames until they land
// within 10 % of the target. False when a frame of the least load already
// takes longer: then it stays at that.
bool calibrate(CaseWindows &windows, double targetMs)
{
    const auto frameMs = [&](int load) {
        windows.stack.setLoad(load);
        const auto bare = [&](double seconds) { windows.run(BareLoop, seconds); };
        return measureLoopRound(windows.timed, bare, 0.4).msPerFrame();
    };
    const int least = RenderStack::leastLoad;
    const double leastMs = frameMs(least);
    if (leastMs >= targetMs)
        return false;
    int load = RenderStack::firstGuess;
    for (int step = 0; step < 8; ++step) {
        const double ms = frameMs(load);
        if (std::fabs(ms - targetMs) <= 0.1 * targetMs)
            return true;
        const double msPerLoad = qMax(1e-9, (ms - leastMs) / (load - least));
        const int next = least + qMax(1, int(std::lround((targetMs - leastMs) / msPerLoad)));
        load = qMin(next, 10 * load); // a noisy first frame time does not run away
    }
    windows.stack.setLoad(load);
    return true;
}

// Whether a frame of the bare loop took about what the cost asks for.
bool nearTarget(const FrameCost &cost, double bareMsPerFrame)
{
    return cost.driverMs <= 0 || std::fabs(bareMsPerFrame - cost.driverMs) <= 0.25 * cost.driverMs;
}

// The rounds of a case: of each loop, and of the probe for each loop from
// firstProbed on.
struct CaseRounds
{
    BenchCase benchCase;
    int load;
    std::vector<std::vector<LoopRound>> loops;
    std::vector<std::vector<ProbeRound>> probes;

    std::vector<double> of(int loop, double (LoopRound::*figure)() const) const
    {
        return figureOf(loops[loop], figure);
    }
    double medianOf(int loop, double (LoopRound::*figure)() const) const
    {
        return median(of(loop, figure));
    }
    std::vector<double> hostTimerRates(int loop) const
    {
        std::vector<double> rates;
        for (const ProbeRound &round : probes[loop - firstProbed])
            rates.push_back(round.hostTimerRate);
        return rates;
    }
    BenchRow row(const QString &figure, const QString &unit, double widget, double bare,
                 const QString &comparison) const
    {
        return {benchCase.name() + QStringLiteral(": ") + figure, unit, widget, bare, comparison};
    }
};

BenchRow bareFrameRow(const CaseRounds &rounds)
{
    const FrameCost &cost = rounds.benchCase.cost;
    const double bareMs = rounds.medianOf(BareLoop, &LoopRound::msPerFrame);
    QString comparison = QStringLiteral("a clear only");
    if (cost.driverMs > 0) {
        comparison = QStringLiteral("target %1 ms, %2 %3")
                         .arg(cost.driverMs)
                         .arg(rounds.load)
                         .arg(QLatin1String(RenderStack::loadUnit));
        if (!nearTarget(cost, bareMs))
            comparison += QStringLiteral(", missed by more than 25 %");
    } else if (cost.guiMs > 0) {
        comparison += QStringLiteral(", then %1 ms on the GUI thread").arg(cost.guiMs);
    }
    return rounds.row(QStringLiteral("bare frame"), QStringLiteral("ms/frame"), std::nan(""),
                      bareMs, comparison);
}

// The ratio of each round to the bare loop's round beside it gives the
// spread. The wall time inside RenderWindow, of the same manager and
// renderer in every loop, tells whether a difference comes from them or
// from the loop; the processor time outside it is the loop's own part, of
// which the widget's own code is what it takes beyond the Qt floor.
BenchRow frameRateRow(const CaseRounds &rounds, int loop)
{
    const auto frames = [&rounds](int of) { return rounds.of(of, &LoopRound::framesPerSecond); };
    const auto cpu = [&rounds](int of) {
        return rounds.medianOf(of, &LoopRound::cpuMsOutsideRender);
    };
    QString comparison = QLatin1String(loopNames[loop]) + QStringLiteral("/bare ")
                         + ratioOfRounds(frames(loop), frames(BareLoop));
    if (loop != QtFloor)
        comparison += QStringLiteral(", %1 x the Qt floor")
                          .arg(threeDecimals(medianRatio(frames(loop), frames(QtFloor))));
    comparison += QStringLiteral("; in RenderWindow %1 vs %2 ms/frame; CPU outside it %3 vs %4")
                      .arg(threeDecimals(rounds.medianOf(loop, &LoopRound::renderMsPerFrame)),
                           threeDecimals(rounds.medianOf(BareLoop, &LoopRound::renderMsPerFrame)),
                           threeDecimals(cpu(loop)), threeDecimals(cpu(BareLoop)));
    if (loop == Widget0Ms)
        comparison += QStringLiteral(", the widget's own code %1")
                          .arg(threeDecimals(cpu(loop) - cpu(QtFloor)));
    return rounds.row(QStringLiteral("frame rate, ") + QLatin1String(loopNames[loop]),
                      QStringLiteral("frames/s"), median(frames(loop)), median(frames(BareLoop)),
                      comparison + QStringLiteral(" ms/frame"));
}

// Medians of the waits pooled over the rounds, the spread of the rounds'
// medians, and the 99th percentiles; the "bare" column holds the Qt floor.
BenchRow waitRow(const CaseRounds &rounds, const char *figure, int loop,
                 std::vector<double> ProbeRound::*waits, const char *counted)
{
    std::vector<double> all[2], roundMedians[2];
    for (int side = 0; side < 2; ++side) {
        for (const ProbeRound &round : rounds.probes[(side ? QtFloor : loop) - firstProbed]) {
            all[side].insert(all[side].end(), (round.*waits).begin(), (round.*waits).end());
            if (!(round.*waits).empty())
                roundMedians[side].push_back(median(round.*waits));
        }
    }
    return rounds.row(
        QLatin1String(figure) + QLatin1String(loopNames[loop]), QStringLiteral("ms"),
        median(all[0]), median(all[1]),
        QStringLiteral("median (rounds %1 vs %2); p99 %3 vs %4 ms; %5 vs %6 %7 (the bare column: "
                       "Qt floor)")
            .arg(spread(roundMedians[0]), spread(roundMedians[1]),
                 threeDecimals(percentile(all[0], 0.99)), threeDecimals(percentile(all[1], 0.99)))
            .arg(all[0].size())
            .arg(all[1].size())
            .arg(QLatin1String(counted)));
}

// What a bare frame took, each loop's frame rate beside the bare loop's,
// what each drive made a host wait for beside what the Qt floor did, and
// the ratios that judge the widget's drive.
QList<BenchRow> caseRows(const CaseRounds &rounds)
{
    QList<BenchRow> rows{bareFrameRow(rounds)};
    for (int loop = firstProbed; loop < LoopCount; ++loop)
        rows << frameRateRow(rounds, loop);
    const auto timer = [&rounds](int loop) { return rounds.hostTimerRates(loop); };
    for (int loop = firstProbed; loop < LoopCount; ++loop) {
        if (loop == QtFloor)
            continue; // the bare column of these rows
        rows << waitRow(rounds, "input to frame, ", loop, &ProbeRound::inputToFrame, "moves")
             << waitRow(rounds, "a posted event's wait, ", loop, &ProbeRound::postedEventWait,
                        "events")
             << waitRow(rounds, "another widget's repaint wait, ", loop, &ProbeRound::repaintWait,
                        "repaints")
             << rounds.row(QStringLiteral("a 1 ms host timer, ") + QLatin1String(loopNames[loop]),
                           QStringLiteral("firings/s"), median(timer(loop)), median(timer(QtFloor)),
                           QLatin1String(loopNames[loop]) + QStringLiteral("/Qt floor ")
                               + ratioOfRounds(timer(loop), timer(QtFloor)));
    }
    const auto ratio = [&rounds](const char *figure, const std::vector<double> &values,
                                 const std::vector<double> &others) {
        return rounds.row(QString::fromUtf8(figure), QLatin1String(ratioUnit),
                          medianRatio(values, others), std::nan(""), roundsSpread(values, others));
    };
    const auto frames = [&rounds](int loop) { return rounds.of(loop, &LoopRound::framesPerSecond); };
    return rows << ratio("widget 0 ms / Qt floor, frames", frames(Widget0Ms), frames(QtFloor))
                << ratio("host timer beside widget 0 ms / beside Qt floor", timer(Widget0Ms),
                         timer(QtFloor))
                << ratio("widget 1 ms / widget 0 ms, frames", frames(Widget1Ms), frames(Widget0Ms))
                << ratio("host timer beside widget 1 ms / beside Qt floor", timer(Widget1Ms),
                         timer(QtFloor));
}

// One case: after a warm-up that makes the swap chains and the shaders, the
// calibration, then rounds through the loops. The machine's load can change
// between the calibration and the rounds: a case whose bare frames missed a
// target that the calibration reached is calibrated and measured again, up
// to three times in all. Then the probe's rounds. Empty when a window was
// not shown or a loop rendered no frame.
QList<BenchRow> runCase(const BenchCase &benchCase, double seconds, int rounds)
{
    const bool loaded = benchCase.cost.driverMs > 0;
    CaseWindows windows(benchCase.kind.child, loaded ? RenderStack::leastLoad : 0);
    windows.timed.setBusyMs(benchCase.cost.guiMs);
    const auto loop = [&windows](size_t index) {
        return [&windows, index](double time) { windows.run(int(index), time); };
    };
    const auto rendered = [&](size_t index) {
        return measureLoopRound(windows.timed, loop(index), 0.5).frames > 1;
    };
    for (size_t index = 0; index < LoopCount; ++index) {
        if (!windows.isValid() || !rendered(index))
            return {};
    }
    std::vector<std::vector<LoopRound>> measured;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool reached = !loaded || calibrate(windows, benchCase.cost.driverMs);
        measured = alternate(LoopCount, rounds, [&](size_t index) {
            return measureLoopRound(windows.timed, loop(index), seconds / rounds);
        });
        const double bareMs = median(figureOf(measured[BareLoop], &LoopRound::msPerFrame));
        if (!reached || nearTarget(benchCase.cost, bareMs))
            break;
    }
    const auto probes = alternate(LoopCount - firstProbed, rounds, [&](size_t index) {
        const int probed = firstProbed + int(index);
        return windows.probe.measure(loop(probed), windows.target(probed), seconds / rounds);
    });
    return caseRows({benchCase, windows.stack.load(), measured, probes});
}

// Every case, each in a process of its own; empty when one could not be
// measured.
QList<BenchRow> runEveryCase(const QList<BenchCase> &cases, double seconds, int rounds)
{
    QList<BenchRow> rows;
    for (int index = 0; index < cases.size(); ++index) {
        const QList<BenchRow> caseRows
            = rowsOfProgram(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--case"), QString::number(index),
                             QStringLiteral("--seconds"), QString::number(seconds),
                             QStringLiteral("--rounds"), QString::number(rounds)},
                            QGuiApplication::platformName());
        if (caseRows.isEmpty()) {
            std::fprintf(stderr,
                         "%s: %s could not be measured (a window was not shown, or a loop "
                         "rendered no frame)\n",
                         qPrintable(QCoreApplication::applicationName()),
                         qPrintable(cases.at(index).name()));
            return {};
        }
        rows << caseRows;
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures DirectX11Widget with %1 beside a bare %2 window and a plain "
                       "QWidget driving the same manager and renderer, in one run. Figures are "
                       "relative: compare the loops of one run, not machines.")
            .arg(QLatin1String(RenderStack::name), QLatin1String(BareWindow::systemName)));
    const QCommandLineOption caseIndex(QStringLiteral("case"),
                                       QStringLiteral("Internal: run only the case of this index."),
                                       QStringLiteral("index"));
    parser.addOption(caseIndex);
    const BenchOptions options
        = processOptions(parser, QStringLiteral("bench-%1-results.json")
                                     .arg(QString::fromLatin1(BareWindow::systemName).toLower()));

    if (QGuiApplication::platformName() != QLatin1String(BareWindow::qtPlatformName)) {
        std::fprintf(stderr, "%s: runs on Qt's %s platform only, not %s\n",
                     qPrintable(QCoreApplication::applicationName()), BareWindow::qtPlatformName,
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    const QList<BenchCase> cases = benchCases();
    if (parser.isSet(caseIndex)) {
        const int index = parser.value(caseIndex).toInt();
        if (index < 0 || index >= cases.size())
            return 2;
        const QList<BenchRow> rows = runCase(cases.at(index), options.seconds, options.rounds);
        return !rows.isEmpty() && writeBenchJson(rows, options.json) ? 0 : 1;
    }

    const QList<BenchRow> rows = runEveryCase(cases, options.seconds, options.rounds);
    if (rows.isEmpty())
        return 1;
    printBenchTable(QStringLiteral("DirectX11Widget with %1 against a bare %2 loop and the Qt "
                                   "floor, %3 x %4, Qt %5, platform %6, input by %7")
                        .arg(QLatin1String(RenderStack::name), QLatin1String(BareWindow::systemName))
                        .arg(clientSize.width())
                        .arg(clientSize.height())
                        .arg(QLatin1String(qVersion()), QGuiApplication::platformName(),
                             QLatin1String(InputInjector::method)),
                    rows);
    return writeBenchJson(rows, options.json) ? 0 : 1;
}
