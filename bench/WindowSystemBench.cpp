// directx11bench_xcb and directx11bench_direct3d11: DirectX11Widget on a
// window system, with the platform's manager and a renderer of a chosen
// frame cost (RenderStack), beside two floors in one run: a bare native
// window without Qt whose own loop drives the same manager and renderer
// (BareWindow), and Qt's own path from a timer to a paint without the
// widget's code (QtFloorWidget). The widget runs at a 1 ms and at a 0 ms
// update interval, with its continuous update and with the drive that
// posts every paint (a timer of the benchmark's own connected to
// update()); the loops alternate in rounds. For a clear only and for 4 ms
// frames, rounds of the four drives of the widget then measure what each
// makes others wait for: input, a host's posted events, a host's 1 ms
// timer, another widget's repaint (DriveProbe). Prints a table and writes
// the same figures as JSON.
//
// A case is a frame cost on a window kind. Each runs in a process of its
// own (this program, started again with --case), so that no case inherits
// windows, devices or event-loop state from the one before.

#include "BareWindow.h"
#include "BenchReport.h"
#include "DriveProbe.h"
#include "LoopRound.h"
#include "QtFloorWidget.h"
#include "RenderStack.h"
#include "ShowAndSettle.h"
#include "TimedManager.h"

#include <DirectX11Widget.h>

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

namespace {

const QSize clientSize(320, 240); // of every window

struct FrameCost
{
    const char *name;
    double targetMs; // what a frame of the bare loop should take; 0: a clear only
};

struct WindowKind
{
    const char *name;
    bool child; // the widgets as QMainWindows' central widgets, the bare window a child
};

const FrameCost frameCosts[] = {{"clear only", 0}, {"1 ms frame", 1}, {"4 ms frame", 4}};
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

// The loops of a case, in the order of their first round; each row compares
// one with the bare loop. The posted loops drive the widget as continuous
// update did before it painted frames at once: a timer whose every firing
// calls update().
enum Loop { BareLoop, Widget1MsLoop, Widget0MsLoop, QtFloorLoop, Posted1MsLoop, Posted0MsLoop };

// The drives of the widget whose waits the probe measures, in the order of
// their first round.
const Loop probedDrives[] = {Widget1MsLoop, Posted1MsLoop, Widget0MsLoop, Posted0MsLoop};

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
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return std::unique_ptr<QWidget>(window);
}

// The three windows of a case, up at once side by side, not overlapping,
// bound to one manager and one renderer, which renders with the load given
// from the first frame on.
class CaseWindows
{
public:
    CaseWindows(bool child, int load);
    ~CaseWindows();

    // Whether every window is up at the client size.
    bool isValid() const
    {
        return m_bare->isValid() && m_widget->size() == clientSize && m_probe->isValid();
    }
    std::vector<RenderLoop> loops();
    // Each probed drive's rounds, in the order of probedDrives.
    std::vector<std::vector<ProbeRound>> probeDrives(double seconds, int rounds);
    RenderStack &stack() { return m_stack; }
    const TimedManager &timed() const { return m_timed; }

private:
    void bind(WId window);
    void release(WId window);
    void runWidget(int intervalMs, double seconds);
    void runPosted(int intervalMs, double seconds);
    void runFloor(double seconds);
    std::function<void(double)> drive(Loop loop);

    RenderStack m_stack;
    TimedManager m_timed{m_stack.manager()};
    DirectX11Widget *m_widget = nullptr;
    std::unique_ptr<QWidget> m_widgetWindow;
    QtFloorWidget *m_floor = nullptr;
    std::unique_ptr<QWidget> m_floorWindow;
    std::unique_ptr<BareWindow> m_bare;
    std::unique_ptr<OtherWidget> m_other;
    std::unique_ptr<DriveProbe> m_probe;
};

CaseWindows::CaseWindows(bool child, int load)
{
    m_stack.setLoad(load);
    m_widget = new DirectX11Widget;
    m_widgetWindow = showWindow(m_widget, child, QPoint(20, 40));
    m_widget->SetD3D11Manager(&m_timed);
    m_widget->SetD3D11CallbackInterface(&m_stack.renderer());
    m_floor = new QtFloorWidget(m_timed);
    m_floorWindow = showWindow(m_floor, child, QPoint(20, 80 + clientSize.height()));
    bind(m_floor->winId());
    m_bare.reset(new BareWindow(QRect(QPoint(40 + clientSize.width(), 40), clientSize), child));
    if (m_bare->isValid())
        bind(m_bare->target());
    m_other.reset(new OtherWidget);
    m_other->setGeometry(
        QRect(QPoint(40 + clientSize.width(), 80 + clientSize.height()), QSize(64, 48)));
    showAndSettle(m_other.get());
    m_probe.reset(
        new DriveProbe(m_timed, QRect(m_widget->mapToGlobal(QPoint(0, 0)), clientSize), *m_other));
    m_widget->SetHandleMouseInterface(m_probe.get());
}

CaseWindows::~CaseWindows()
{
    if (m_bare->isValid())
        release(m_bare->target());
    release(m_floor->winId());
    m_widget->shutdown();
}

// Attaches a window that no DirectX11Widget drives to the manager.
void CaseWindows::bind(WId window)
{
    m_timed.AttachWindow(window);
    m_timed.SetWindowRenderer(window, &m_stack.renderer(), -1);
}

void CaseWindows::release(WId window)
{
    m_stack.renderer().ReleaseView(m_timed.LookupViewId(window));
    m_timed.DetachWindow(window);
}

void CaseWindows::runWidget(int intervalMs, double seconds)
{
    m_widget->setUpdateInterval(intervalMs);
    m_widget->setContinuousUpdate(true);
    runEventLoopFor(seconds);
    m_widget->setContinuousUpdate(false);
}

void CaseWindows::runPosted(int intervalMs, double seconds)
{
    QTimer timer;
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, m_widget, QOverload<>::of(&QWidget::update));
    timer.start();
    runEventLoopFor(seconds);
}

void CaseWindows::runFloor(double seconds)
{
    m_floor->setRunning(true);
    runEventLoopFor(seconds);
    m_floor->setRunning(false);
}

std::function<void(double)> CaseWindows::drive(Loop loop)
{
    switch (loop) {
    case BareLoop: return [this](double time) { m_bare->renderFor(m_timed, time); };
    case Widget1MsLoop: return [this](double time) { runWidget(1, time); };
    case Widget0MsLoop: return [this](double time) { runWidget(0, time); };
    case QtFloorLoop: return [this](double time) { runFloor(time); };
    case Posted1MsLoop: return [this](double time) { runPosted(1, time); };
    case Posted0MsLoop: return [this](double time) { runPosted(0, time); };
    }
    return nullptr;
}

// In the order of Loop.
std::vector<RenderLoop> CaseWindows::loops()
{
    const char *const names[] = {"bare loop", "widget 1 ms",         "widget 0 ms",
                                 "Qt floor",  "widget 1 ms, posted", "widget 0 ms, posted"};
    std::vector<RenderLoop> loops;
    for (int loop = BareLoop; loop <= Posted0MsLoop; ++loop)
        loops.push_back({QLatin1String(names[loop]), drive(Loop(loop))});
    return loops;
}

// Rounds in which the drives take turns, every round starting with the
// next, as alternateLoops() has the loops take turns.
std::vector<std::vector<ProbeRound>> CaseWindows::probeDrives(double seconds, int rounds)
{
    const size_t count = std::size(probedDrives);
    std::vector<std::vector<ProbeRound>> measured(count);
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < count; ++turn) {
            const size_t index = (round + turn) % count;
            measured[index].push_back(
                m_probe->measure(drive(probedDrives[index]), seconds / rounds));
        }
    }
    return measured;
}

// Sets the renderer's load so that a frame of the bare loop takes about the
// target: from the frames of the least load and of a guess, a straight line
// through the two, corrected from each load's own frames until they land
// within 10 % of the target. False when a frame of the least load already
// takes longer: then it stays at that.
bool calibrate(CaseWindows &windows, const RenderLoop &bare, double targetMs)
{
    const auto frameMs = [&](int load) {
        windows.stack().setLoad(load);
        return measureLoopRound(windows.timed(), bare, 0.4).msPerFrame();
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
    windows.stack().setLoad(load);
    return true;
}

// The medians of a loop's rounds.
struct LoopFigures
{
    explicit LoopFigures(const std::vector<LoopRound> &rounds)
        : framesPerSecond(medianOf(rounds, &LoopRound::framesPerSecond))
        , msPerFrame(medianOf(rounds, &LoopRound::msPerFrame))
        , renderMsPerFrame(medianOf(rounds, &LoopRound::renderMsPerFrame))
        , cpuMsOutsideRender(medianOf(rounds, &LoopRound::cpuMsOutsideRender))
    {
    }

    double framesPerSecond;
    double msPerFrame;
    double renderMsPerFrame;
    double cpuMsOutsideRender;
};

// Whether a frame of the bare loop took about what the cost asks for.
bool nearTarget(const FrameCost &cost, const LoopFigures &bare)
{
    return cost.targetMs <= 0 || std::fabs(bare.msPerFrame - cost.targetMs) <= 0.25 * cost.targetMs;
}

QString threeDecimals(double value)
{
    return QString::number(value, 'f', 3);
}

// The value below which the given share of the values lies (the nearest
// rank); NaN without values.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(share * values.size()));
    return values[qBound<size_t>(1, rank, values.size()) - 1];
}

// "lowest–highest" of the values.
QString spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return threeDecimals(values.front()) + QStringLiteral("–") + threeDecimals(values.back());
}

// The waits that one figure of a probe round holds, pooled over the
// rounds, and each round's median.
struct PooledWaits
{
    PooledWaits(const std::vector<ProbeRound> &rounds, std::vector<double> ProbeRound::*figure)
    {
        for (const ProbeRound &round : rounds) {
            const std::vector<double> &waits = round.*figure;
            all.insert(all.end(), waits.begin(), waits.end());
            if (!waits.empty())
                roundMedians.push_back(median(waits));
        }
    }

    std::vector<double> all;
    std::vector<double> roundMedians;
};

// The rows of a case: what a bare frame took, then for each loop beside the
// bare one its frame rate and its processor time, and the widget's own
// code; and where the drives were probed, what each made others wait for.
class CaseRows
{
public:
    CaseRows(const BenchCase &benchCase, const std::vector<RenderLoop> &loops,
             const std::vector<std::vector<LoopRound>> &rounds, int load,
             const std::vector<std::vector<ProbeRound>> &probes);

    QList<BenchRow> rows() const;

private:
    BenchRow bareFrameRow() const;
    BenchRow frameRateRow(Loop loop) const;
    BenchRow cpuRow(Loop loop) const;
    BenchRow ownCodeRow() const;
    BenchRow waitRow(const QString &figure, size_t drive, std::vector<double> ProbeRound::*waits,
                     const QString &unitName) const;
    BenchRow hostTimerRow(size_t drive) const;
    QString measure(const QString &figure) const
    {
        return m_case.name() + QStringLiteral(": ") + figure;
    }

    BenchCase m_case;
    QStringList m_names;
    std::vector<std::vector<LoopRound>> m_rounds;
    std::vector<LoopFigures> m_figures;
    int m_load;
    std::vector<std::vector<ProbeRound>> m_probes;
};

CaseRows::CaseRows(const BenchCase &benchCase, const std::vector<RenderLoop> &loops,
                   const std::vector<std::vector<LoopRound>> &rounds, int load,
                   const std::vector<std::vector<ProbeRound>> &probes)
    : m_case(benchCase)
    , m_rounds(rounds)
    , m_load(load)
    , m_probes(probes)
{
    for (size_t loop = 0; loop < loops.size(); ++loop) {
        m_names << loops[loop].name;
        m_figures.emplace_back(rounds[loop]);
    }
}

QList<BenchRow> CaseRows::rows() const
{
    const Loop comparedLoops[] = {Widget1MsLoop, Posted1MsLoop, Widget0MsLoop, Posted0MsLoop,
                                  QtFloorLoop};
    QList<BenchRow> rows{bareFrameRow()};
    for (const Loop loop : comparedLoops)
        rows << frameRateRow(loop);
    for (const Loop loop : comparedLoops)
        rows << cpuRow(loop);
    rows << ownCodeRow();
    if (m_probes.empty())
        return rows;
    // Each drive of the widget's continuous update beside the posted drive
    // at the same interval, which follows it in probedDrives.
    for (size_t drive = 0; drive < std::size(probedDrives); drive += 2) {
        rows << waitRow(QStringLiteral("input to frame"), drive, &ProbeRound::inputToFrame,
                        QStringLiteral("moves"))
             << waitRow(QStringLiteral("a posted event's wait"), drive,
                        &ProbeRound::postedEventWait, QStringLiteral("events"))
             << waitRow(QStringLiteral("another widget's repaint wait"), drive,
                        &ProbeRound::repaintWait, QStringLiteral("repaints"))
             << hostTimerRow(drive);
    }
    return rows;
}

BenchRow CaseRows::bareFrameRow() const
{
    const LoopFigures &bare = m_figures[BareLoop];
    QString comparison = QStringLiteral("a clear only");
    if (m_case.cost.targetMs > 0) {
        comparison = QStringLiteral("target %1 ms, %2 %3")
                         .arg(m_case.cost.targetMs)
                         .arg(m_load)
                         .arg(QLatin1String(RenderStack::loadUnit));
        if (!nearTarget(m_case.cost, bare))
            comparison += QStringLiteral(", missed by more than 25 %");
    }
    return {measure(QStringLiteral("bare frame")), QStringLiteral("ms/frame"), std::nan(""),
            bare.msPerFrame, comparison};
}

// The ratio of each round to the bare loop's round beside it gives the
// spread. The wall time inside RenderWindow, of the same manager and
// renderer in both loops, tells whether a difference comes from them or
// from the loop.
BenchRow CaseRows::frameRateRow(Loop loop) const
{
    const LoopFigures &figures = m_figures[loop];
    const LoopFigures &bare = m_figures[BareLoop];
    std::vector<double> ratios;
    for (size_t round = 0; round < m_rounds[loop].size(); ++round)
        ratios.push_back(m_rounds[loop][round].framesPerSecond()
                         / m_rounds[BareLoop][round].framesPerSecond());
    QString comparison = QStringLiteral("%1/bare %2 (rounds %3)")
                             .arg(m_names[loop],
                                  threeDecimals(figures.framesPerSecond / bare.framesPerSecond),
                                  spread(ratios));
    if (loop != QtFloorLoop)
        comparison += QStringLiteral(", %1 x the Qt floor")
                          .arg(threeDecimals(figures.framesPerSecond
                                             / m_figures[QtFloorLoop].framesPerSecond));
    comparison += QStringLiteral("; in RenderWindow %1 vs %2 ms/frame")
                      .arg(threeDecimals(figures.renderMsPerFrame),
                           threeDecimals(bare.renderMsPerFrame));
    return {measure(QStringLiteral("frame rate, ") + m_names[loop]), QStringLiteral("frames/s"),
            figures.framesPerSecond, bare.framesPerSecond, comparison};
}

// The Qt floor's difference to the bare loop is Qt's own path.
BenchRow CaseRows::cpuRow(Loop loop) const
{
    const double cpu = m_figures[loop].cpuMsOutsideRender;
    const double bare = m_figures[BareLoop].cpuMsOutsideRender;
    const QString comparison = loop == QtFloorLoop
                                   ? QStringLiteral("Qt's path (Qt floor - bare) %1 ms")
                                   : QStringLiteral("difference %1 ms");
    return {measure(QStringLiteral("CPU outside RenderWindow, ") + m_names[loop]),
            QStringLiteral("ms/frame"), cpu, bare, comparison.arg(threeDecimals(cpu - bare))};
}

BenchRow CaseRows::ownCodeRow() const
{
    const double widget = m_figures[Widget0MsLoop].cpuMsOutsideRender;
    const double floor = m_figures[QtFloorLoop].cpuMsOutsideRender;
    return {measure(QStringLiteral("the widget's own code, CPU outside RenderWindow")),
            QStringLiteral("ms/frame"), widget, floor,
            QStringLiteral("widget 0 ms - Qt floor %1 ms (the bare column: Qt floor)")
                .arg(threeDecimals(widget - floor))};
}

// Medians of the waits pooled over the rounds, the spread of the rounds'
// medians, and the 99th percentiles; the "bare" column holds the posted
// drive at the same interval.
BenchRow CaseRows::waitRow(const QString &figure, size_t drive,
                           std::vector<double> ProbeRound::*waits, const QString &unitName) const
{
    const PooledWaits widget(m_probes[drive], waits);
    const PooledWaits posted(m_probes[drive + 1], waits);
    const Loop loop = probedDrives[drive];
    if (widget.all.empty() || posted.all.empty())
        return {measure(figure + QStringLiteral(", ") + m_names[loop]), QStringLiteral("ms"),
                std::nan(""), std::nan(""), QStringLiteral("none measured")};
    return {measure(figure + QStringLiteral(", ") + m_names[loop]), QStringLiteral("ms"),
            median(widget.all), median(posted.all),
            QStringLiteral("median (rounds %1 vs %2); p99 %3 vs %4 ms; %5 vs %6 %7 (the bare "
                           "column: %8)")
                .arg(spread(widget.roundMedians), spread(posted.roundMedians),
                     threeDecimals(percentile(widget.all, 0.99)),
                     threeDecimals(percentile(posted.all, 0.99)))
                .arg(widget.all.size())
                .arg(posted.all.size())
                .arg(unitName, m_names[probedDrives[drive + 1]])};
}

BenchRow CaseRows::hostTimerRow(size_t drive) const
{
    const auto rates = [this](size_t index) {
        std::vector<double> values;
        for (const ProbeRound &round : m_probes[index])
            values.push_back(round.hostTimerRate);
        return values;
    };
    const std::vector<double> widget = rates(drive);
    const std::vector<double> posted = rates(drive + 1);
    return {measure(QStringLiteral("a 1 ms host timer, ") + m_names[probedDrives[drive]]),
            QStringLiteral("firings/s"), median(widget), median(posted),
            QStringLiteral("%1/%2 %3 (rounds %4 vs %5)")
                .arg(m_names[probedDrives[drive]], m_names[probedDrives[drive + 1]],
                     threeDecimals(median(widget) / median(posted)), spread(widget),
                     spread(posted))};
}

// One case: after a warm-up that makes the swap chains and the shaders, the
// calibration, then rounds through the loops. The machine's load can change
// between the calibration and the rounds: a case whose bare frames missed a
// target that the calibration reached is calibrated and measured again, up
// to three times in all. Empty when a window was not shown or a loop
// rendered no frame.
QList<BenchRow> runCase(const BenchCase &benchCase, double seconds, int rounds)
{
    const bool loaded = benchCase.cost.targetMs > 0;
    CaseWindows windows(benchCase.kind.child, loaded ? RenderStack::leastLoad : 0);
    if (!windows.isValid())
        return {};
    const std::vector<RenderLoop> loops = windows.loops();
    for (const RenderLoop &loop : loops) {
        if (measureLoopRound(windows.timed(), loop, 0.5).frames <= 1)
            return {};
    }
    std::vector<std::vector<LoopRound>> measured;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool reached = !loaded
                             || calibrate(windows, loops[BareLoop], benchCase.cost.targetMs);
        measured = alternateLoops(windows.timed(), loops, seconds, rounds);
        if (!reached || nearTarget(benchCase.cost, LoopFigures(measured[BareLoop])))
            break;
    }
    const bool probed = benchCase.cost.targetMs == 0 || benchCase.cost.targetMs == 4;
    return CaseRows(benchCase, loops, measured, windows.stack().load(),
                    probed ? windows.probeDrives(seconds, rounds)
                           : std::vector<std::vector<ProbeRound>>())
        .rows();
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
    parser.addHelpOption();
    const BenchOptions options(QStringLiteral("bench-%1-results.json")
                                   .arg(QString::fromLatin1(BareWindow::systemName).toLower()));
    options.addTo(parser);
    const QCommandLineOption caseIndex(QStringLiteral("case"),
                                       QStringLiteral("Internal: run only the case of this index."),
                                       QStringLiteral("index"));
    parser.addOption(caseIndex);
    parser.process(application);

    if (QGuiApplication::platformName() != QLatin1String(BareWindow::qtPlatformName)) {
        std::fprintf(stderr, "%s: runs on Qt's %s platform only, not %s\n",
                     qPrintable(QCoreApplication::applicationName()), BareWindow::qtPlatformName,
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    const double seconds = options.seconds(parser);
    const int rounds = options.rounds(parser);
    const QList<BenchCase> cases = benchCases();
    if (parser.isSet(caseIndex)) {
        const int index = parser.value(caseIndex).toInt();
        if (index < 0 || index >= cases.size())
            return 2;
        const QList<BenchRow> rows = runCase(cases.at(index), seconds, rounds);
        return !rows.isEmpty() && writeBenchJson(rows, options.json(parser)) ? 0 : 1;
    }

    const QList<BenchRow> rows = runEveryCase(cases, seconds, rounds);
    if (rows.isEmpty())
        return 1;
    printBenchTable(QStringLiteral("DirectX11Widget with %1 against a bare %2 loop and the Qt "
                                   "floor, %3 x %4, Qt %5, platform %6")
                        .arg(QLatin1String(RenderStack::name), QLatin1String(BareWindow::systemName))
                        .arg(clientSize.width())
                        .arg(clientSize.height())
                        .arg(QLatin1String(qVersion()), QGuiApplication::platformName()),
                    rows);
    return saveBenchJson(rows, options.json(parser)) ? 0 : 1;
}
