// The widget on the X server with the stand-in rendering library: a bare X
// window made with xcb, whose own loop calls the stand-in manager's
// RenderWindow as fast as it can, beside DirectX11Widget under continuous
// update at 1 ms and at 0 ms, all three bound to the same manager and
// renderer, at the same size, in one run. The renderer's frame is a clear
// only, or calibrated at the start of each case so that a frame of the bare
// loop takes about 1 ms or 4 ms. Rounds alternate between the loops after a
// warm-up; figures are medians of the rounds. Prints a table and writes the
// same figures as JSON.

#include "BareXcbWindow.h"
#include "BenchReport.h"
#include "CalibratedRenderer.h"
#include "LoopRound.h"
#include "ShowAndSettle.h"
#include "TimedManager.h"

#include <DirectX11Widget.h>
#include <cpu/CpuFrameManager.h>

#include <QtCore/qcommandlineparser.h>
#include <QtWidgets/qapplication.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QSize FrameSize(320, 240);

struct WindowKind
{
    QString name;
    bool child; // the widget a QMainWindow's central widget, the bare window a child
};

struct FrameCost
{
    QString name;
    double targetMs; // what a frame of the bare loop should take; 0 is a clear only
};

const QList<WindowKind> windowKinds = {
    {QStringLiteral("top-level"), false},
    {QStringLiteral("central widget"), true},
};

const QList<FrameCost> frameCosts = {
    {QStringLiteral("clear only"), 0},
    {QStringLiteral("1 ms frame"), 1},
    {QStringLiteral("4 ms frame"), 4},
};

// The three loops; the widget's carry their continuous-update interval.
enum Loop { BareLoop, WidgetAt1Ms, WidgetAt0Ms, LoopCount };

int updateIntervalOf(Loop loop)
{
    return loop == WidgetAt1Ms ? 1 : 0;
}

// The figures of one loop: the medians of its rounds.
struct LoopFigures
{
    double framesPerSecond = 0;
    double msPerFrame = 0;
    double renderMsPerFrame = 0;
    double cpuMsOutsideRender = 0;
};

LoopFigures figuresOf(const std::vector<LoopRound> &rounds)
{
    return {medianOf(rounds, &LoopRound::framesPerSecond), medianOf(rounds, &LoopRound::msPerFrame),
            medianOf(rounds, &LoopRound::renderMsPerFrame),
            medianOf(rounds, &LoopRound::cpuMsOutsideRender)};
}

// The widget's window: the widget itself, or a QMainWindow around it,
// shown at the geometry.
std::unique_ptr<QWidget> showWidgetWindow(DirectX11Widget *widget, bool child, const QRect &geometry)
{
    std::unique_ptr<QWidget> window = windowAround(widget, child);
    window->setGeometry(geometry);
    showAndSettle(window.get());
    return window;
}

// One window kind: the widget's window and the bare window side by side,
// not overlapping, both bound to one manager and one renderer.
class SideBySide
{
public:
    explicit SideBySide(bool child)
        : m_widget(new DirectX11Widget)
        , m_window(showWidgetWindow(m_widget, child, QRect(QPoint(0, 0), FrameSize)))
        , m_bare(QRect(QPoint(FrameSize.width() + 20, 0), FrameSize), child)
    {
        m_widget->SetD3D11Manager(&m_timed);
        m_widget->SetD3D11CallbackInterface(&m_renderer);
        m_timed.AttachWindow(m_bare.target());
        m_timed.SetWindowRenderer(m_bare.target(), &m_renderer, -1);
    }
    ~SideBySide()
    {
        m_timed.DetachWindow(m_bare.target());
        m_widget->shutdown();
    }

    bool isValid() const { return m_bare.isValid() && m_widget->size() == FrameSize; }
    CalibratedRenderer &renderer() { return m_renderer; }
    void runLoop(Loop loop, double seconds);
    // The loop run and measured.
    LoopRound run(Loop loop, double seconds);
    const TimedManager &timed() const { return m_timed; }

private:
    void runWidget(int intervalMs, double seconds);

    CpuFrameManager m_manager;
    TimedManager m_timed{m_manager};
    CalibratedRenderer m_renderer;
    DirectX11Widget *m_widget;
    std::unique_ptr<QWidget> m_window;
    BareXcbWindow m_bare;
};

void SideBySide::runWidget(int intervalMs, double seconds)
{
    m_widget->setUpdateInterval(intervalMs);
    m_widget->setContinuousUpdate(true);
    runEventLoopFor(seconds);
    m_widget->setContinuousUpdate(false);
}

void SideBySide::runLoop(Loop loop, double seconds)
{
    if (loop == BareLoop)
        m_bare.renderFor(m_timed, seconds);
    else
        runWidget(updateIntervalOf(loop), seconds);
}

LoopRound SideBySide::run(Loop loop, double seconds)
{
    return measureLoopRound(
        m_timed, [&](double time) { runLoop(loop, time); }, seconds);
}

// Sets the renderer's work so that a frame of the bare loop takes about the
// target: from the cost of a clear and of a first guess, a straight line
// through the two, corrected until a short run lands within 5 %.
void calibrate(SideBySide &windows, double targetMs)
{
    CalibratedRenderer &renderer = windows.renderer();
    renderer.setWorkRows(0);
    if (targetMs <= 0)
        return;
    const double clearMs = windows.run(BareLoop, 0.3).msPerFrame();
    int rows = 1000;
    for (int attempt = 0; attempt < 8; ++attempt) {
        renderer.setWorkRows(rows);
        const double ms = windows.run(BareLoop, 0.3).msPerFrame();
        if (qAbs(ms - targetMs) <= 0.05 * targetMs)
            return;
        const double msPerRow = qMax(1e-7, (ms - clearMs) / rows);
        rows = qMax(1, int((targetMs - clearMs) / msPerRow));
    }
    renderer.setWorkRows(rows);
}

// After a warm-up of each loop, rounds in which the three loops take turns,
// each round starting with another loop.
std::array<LoopFigures, LoopCount> measureLoops(SideBySide &windows, double seconds, int rounds)
{
    for (int loop = 0; loop < LoopCount; ++loop)
        windows.run(Loop(loop), 0.3);
    std::vector<RenderLoop> loops;
    for (int loop = 0; loop < LoopCount; ++loop)
        loops.push_back([&windows, loop](double time) { windows.runLoop(Loop(loop), time); });
    const std::vector<std::vector<LoopRound>> results = alternateLoops(windows.timed(), loops,
                                                                       seconds, rounds);
    std::array<LoopFigures, LoopCount> figures;
    for (int loop = 0; loop < LoopCount; ++loop)
        figures[loop] = figuresOf(results[loop]);
    return figures;
}

// Whether a frame of the bare loop took about what the cost asks for.
bool nearTarget(const FrameCost &cost, const LoopFigures &bare)
{
    return cost.targetMs <= 0 || qAbs(bare.msPerFrame - cost.targetMs) <= 0.25 * cost.targetMs;
}

QString calibrationNote(const FrameCost &cost, const LoopFigures &bare)
{
    const QString measured = QStringLiteral("bare %1 ms/frame").arg(bare.msPerFrame, 0, 'f', 3);
    if (cost.targetMs <= 0)
        return measured;
    return measured
           + QStringLiteral(" (target %1%2)")
                 .arg(cost.targetMs)
                 .arg(nearTarget(cost, bare) ? QString()
                                             : QStringLiteral(", missed by more than 25 %"));
}

QList<BenchRow> rowsOf(const QString &name, const FrameCost &cost,
                       const std::array<LoopFigures, LoopCount> &figures)
{
    const LoopFigures &bare = figures[BareLoop];
    QList<BenchRow> rows;
    for (Loop loop : {WidgetAt1Ms, WidgetAt0Ms}) {
        const LoopFigures &widget = figures[loop];
        const QString loopName = name
                                 + QStringLiteral(", widget at %1 ms").arg(updateIntervalOf(loop));
        rows << BenchRow{loopName, QStringLiteral("frames/s"), widget.framesPerSecond,
                         bare.framesPerSecond,
                         QStringLiteral("widget/bare %1; in RenderWindow %2 vs %3 ms/frame; %4")
                             .arg(widget.framesPerSecond / bare.framesPerSecond, 0, 'f', 3)
                             .arg(widget.renderMsPerFrame, 0, 'f', 3)
                             .arg(bare.renderMsPerFrame, 0, 'f', 3)
                             .arg(calibrationNote(cost, bare))};
        rows << BenchRow{loopName + QStringLiteral(", CPU outside RenderWindow"),
                         QStringLiteral("ms/frame"), widget.cpuMsOutsideRender,
                         bare.cpuMsOutsideRender,
                         QStringLiteral("difference %1 ms")
                             .arg(widget.cpuMsOutsideRender - bare.cpuMsOutsideRender, 0, 'f', 3)};
    }
    return rows;
}

// One frame cost: calibrated, then measured. The machine's load can change
// between the calibration and the rounds: a case whose bare frames missed
// the target is calibrated and measured again, up to three times.
std::array<LoopFigures, LoopCount> measureCost(SideBySide &windows, const FrameCost &cost,
                                               const QString &name, double seconds, int rounds)
{
    std::array<LoopFigures, LoopCount> figures;
    for (int attempt = 0; attempt < 3; ++attempt) {
        calibrate(windows, cost.targetMs);
        figures = measureLoops(windows, seconds, rounds);
        std::fprintf(stderr, "%s: %d rows of work a frame, %s\n", qPrintable(name),
                     windows.renderer().workRows(),
                     qPrintable(calibrationNote(cost, figures[BareLoop])));
        if (nearTarget(cost, figures[BareLoop]))
            break;
    }
    return figures;
}

// Every frame cost for one window kind; empty when the windows could not be
// made or shown.
QList<BenchRow> measureKind(const WindowKind &kind, double seconds, int rounds)
{
    SideBySide windows(kind.child);
    if (!windows.isValid())
        return {};
    QList<BenchRow> rows;
    for (const FrameCost &cost : frameCosts) {
        const QString name = QStringLiteral("xcb %1, %2").arg(kind.name, cost.name);
        rows << rowsOf(name, cost, measureCost(windows, cost, name, seconds, rounds));
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures DirectX11Widget at 1 ms and 0 ms beside a bare xcb window driving the same "
        "stand-in manager and renderer, in one run. Needs an X server. Figures are relative: "
        "compare the columns of one run, not machines."));
    parser.addHelpOption();
    const BenchOptions options(QStringLiteral("3"), QStringLiteral("9"),
                               QStringLiteral("bench-xcb-results.json"));
    options.addTo(parser);
    parser.process(application);

    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "directx11bench_xcb: runs on Qt's xcb platform only, not %s\n",
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    const double caseSeconds = options.seconds(parser);
    const int caseRounds = options.rounds(parser);
    QList<BenchRow> rows;
    for (const WindowKind &kind : windowKinds) {
        const QList<BenchRow> kindRows = measureKind(kind, caseSeconds, caseRounds);
        if (kindRows.isEmpty()) {
            std::fprintf(stderr, "directx11bench_xcb: the %s windows could not be shown\n",
                         qPrintable(kind.name));
            return 1;
        }
        rows << kindRows;
    }

    const QString title = QStringLiteral("DirectX11Widget against a bare xcb loop, stand-in "
                                         "manager, %1 x %2, Qt %3")
                              .arg(FrameSize.width())
                              .arg(FrameSize.height())
                              .arg(QLatin1String(qVersion()));
    return reportBenchRows("directx11bench_xcb", title, rows, options.json(parser)) ? 0 : 1;
}
