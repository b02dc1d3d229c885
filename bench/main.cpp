// What DirectX11Widget adds to each frame on Qt's offscreen platform,
// measured side by side with the floor that Qt sets (FloorWidget), in one
// run; and what continuous update costs while the widget is hidden, beside
// the floor whose timer keeps running. Prints a table and writes the same
// figures as JSON.

#include "BenchReport.h"
#include "CpuTime.h"
#include "FloorWidget.h"
#include "LoopRound.h"

#include <DirectX11HostInterfaceDefaults.h>
#include <DirectX11Widget.h>

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstandardpaths.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgridlayout.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Objects that do nothing, so that a measurement shows the widget's own cost
// and Qt's, not a renderer's.
class NoopManager : public Direct3D11ManagerDefaults
{
public:
    virtual ~NoopManager() = default;
    void AttachWindow(WId) override {}
    void DetachWindow(WId) override {}
    void RenderWindow(WId) override {}
    void SetWindowRenderer(WId, tavrin::dx11::Direct3D11CallbackInterface *, qint32) override {}
    qint32 LookupViewId(WId) override { return 0; }
};

class NoopRenderer : public Direct3D11CallbackDefaults
{
public:
    virtual ~NoopRenderer() = default;
    void ReleaseView(qint32) override {}
};

NoopManager noopManager;
NoopRenderer noopRenderer;
IgnoringInputHandler noopInput;

const int callgrindFrames = 1000;
const int floorIntervalMs = 1; // the widget's default interval

enum Sides { WidgetSide = 1, FloorSide = 2, BothSides = 3 };

// A started DirectX11Widget, counting its frames, beside its floor, both
// 320 x 240; or one of them alone.
struct SideBySide
{
    explicit SideBySide(int sides = BothSides, QWidget *parent = nullptr)
        : widget(sides & WidgetSide ? new DirectX11Widget(parent) : nullptr)
        , floor(sides & FloorSide ? new FloorWidget(nullptr, parent) : nullptr)
    {
        if (widget) {
            widget->SetD3D11Manager(&noopManager);
            widget->SetHandleMouseInterface(&noopInput);
            widget->SetD3D11CallbackInterface(&noopRenderer);
            QObject::connect(widget, &DirectX11Widget::viewUpdated, [this] { ++widgetFrames; });
            widget->resize(320, 240);
        }
        if (floor) {
            floor->setInputHandler(&noopInput);
            floor->resize(320, 240);
        }
    }
    ~SideBySide()
    {
        if (widget)
            widget->shutdown();
        if (!side()->parent()) {
            delete widget;
            delete floor;
        }
    }
    // The widget, or the floor when there is no widget.
    QWidget *side() const { return widget ? static_cast<QWidget *>(widget) : floor; }
    long frames() const { return widgetFrames + (floor ? floor->paints() : 0); }
    void run(bool widgetRuns, bool floorRuns)
    {
        if (widget)
            widget->setContinuousUpdate(widgetRuns);
        if (floor)
            floor->drive(floorRuns ? floorIntervalMs : -1);
    }

    DirectX11Widget *widget;
    FloorWidget *floor;
    long widgetFrames = 0;
};

// What the event loop did a second while it ran freely: the frames counted,
// the GUI thread's processor time and the firings of the timer.
struct LoopRate
{
    double frames = 0;
    double cpuMs = 0;
    double firings = 0;
};

LoopRate runEventLoopMeasuring(const std::function<long()> &frames, QTimer *timer, double seconds)
{
    long firings = 0;
    QMetaObject::Connection counting;
    if (timer)
        counting = QObject::connect(timer, &QTimer::timeout, [&firings] { ++firings; });
    const long framesBefore = frames();
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runEventLoopFor(seconds);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    QObject::disconnect(counting);
    return {(frames() - framesBefore) / elapsed, (threadCpuSeconds() - cpuBefore) * 1000 / elapsed,
            firings / elapsed};
}

// The means of three rounds in which the widget's continuous update, the
// floor's timer and the idle event loop take turns, one at a time, so that
// neither steals the other's event loop rounds.
std::vector<LoopRate> continuousUpdateInTurns(SideBySide &windows, double seconds)
{
    std::vector<LoopRate> means(3);
    const int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < means.size(); ++turn) {
            windows.run(turn == 0, turn == 1);
            QTimer *timer = turn == 0   ? windows.widget->findChild<QTimer *>()
                            : turn == 1 ? &windows.floor->timer()
                                        : nullptr;
            const LoopRate rate = runEventLoopMeasuring([&] { return windows.frames(); }, timer,
                                                        seconds / rounds);
            means[turn].frames += rate.frames / rounds;
            means[turn].cpuMs += rate.cpuMs / rounds;
            means[turn].firings += rate.firings / rounds;
        }
    }
    windows.run(false, false);
    return means;
}

QString ratio(double widget, double floor)
{
    return QStringLiteral("widget/bare %1").arg(threeDecimals(widget / floor));
}

// Shown, then hidden: while hidden, the widget's continuous-update timer
// rests; the floor's plain timer keeps firing.
QList<BenchRow> continuousUpdate(double seconds)
{
    SideBySide windows;
    showAndSettle(windows.widget);
    showAndSettle(windows.floor);
    const std::vector<LoopRate> shown = continuousUpdateInTurns(windows, seconds);
    windows.widget->hide();
    windows.floor->hide();
    const std::vector<LoopRate> hidden = continuousUpdateInTurns(windows, seconds);
    return {{QStringLiteral("continuous update"), QStringLiteral("frames/s"), shown[0].frames,
             shown[1].frames,
             ratio(shown[0].frames, shown[1].frames)
                 + QStringLiteral(", widget/1000 (the 1 ms timer's limit) %1")
                       .arg(threeDecimals(shown[0].frames / 1000.0))},
            {QStringLiteral("hidden, continuous update"), QStringLiteral("CPU ms/s"),
             hidden[0].cpuMs, hidden[1].cpuMs,
             ratio(hidden[0].cpuMs, hidden[1].cpuMs)
                 + QStringLiteral("; idle event loop %1 ms/s").arg(hidden[2].cpuMs, 0, 'f', 2)},
            {QStringLiteral("hidden, timer firings"), QStringLiteral("firings/s"),
             hidden[0].firings, hidden[1].firings, ratio(hidden[0].firings, hidden[1].firings)}};
}

// Nanoseconds per call of the action on the widget and on the floor, shown
// or not, the medians of alternating rounds.
BenchRow nanosecondsSideBySide(const QString &measure, const QString &unit, bool shown, int rounds,
                               const std::function<void(QWidget *)> &action, int callsPerRound)
{
    SideBySide windows;
    if (shown) {
        showAndSettle(windows.widget);
        showAndSettle(windows.floor);
    }
    const auto times = alternate(2, rounds, [&](size_t index) {
        QWidget *target = index == 0 ? static_cast<QWidget *>(windows.widget) : windows.floor;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < callsPerRound; ++i)
            action(target);
        return double(clock.nsecsElapsed()) / callsPerRound;
    });
    const double widget = median(times[0]);
    const double floor = median(times[1]);
    return {measure, unit, widget, floor,
            QStringLiteral("difference %1 ns").arg(widget - floor, 0, 'f', 1)};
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

// Runs this program under callgrind for the widget or the floor and returns
// the instructions per frame, or NaN when valgrind is not there.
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

QList<BenchRow> repaintInstructions()
{
    const double widget = callgrindInstructions(QStringLiteral("widget"));
    const double floor = callgrindInstructions(QStringLiteral("bare"));
    if (std::isnan(widget))
        return {{QStringLiteral("repaint() under callgrind"), QStringLiteral("instructions/frame"),
                 widget, floor, QStringLiteral("valgrind not found")}};
    return {{QStringLiteral("repaint() under callgrind"), QStringLiteral("instructions/frame"),
             widget, floor, QStringLiteral("difference %1").arg(widget - floor, 0, 'f', 0)},
            {QStringLiteral("offscreen: a rendering repaint's instructions, widget / Qt floor"),
             QLatin1String(ratioUnit), widget / floor, std::nan(""),
             QStringLiteral("callgrind, %1 repaints each").arg(callgrindFrames)}};
}

int runCallgrindCase(const QString &kind)
{
    const SideBySide windows(kind == QLatin1String("bare") ? FloorSide : WidgetSide);
    QWidget *widget = windows.side();
    // No slot is connected, as in a host that does not watch the frames.
    if (windows.widget)
        QObject::disconnect(windows.widget, &DirectX11Widget::viewUpdated, nullptr, nullptr);
    showAndSettle(widget);
    directx11bench_repaints(widget, 50); // warm-up, not counted
    directx11bench_repaints(widget, callgrindFrames);
    return 0;
}

// Frames a second of all the widgets (or floors) of a window, 640 x 480, in
// a grid.
double gridFramesPerSecond(int count, bool floors, double seconds)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    const int columns = int(std::ceil(std::sqrt(double(count))));
    std::vector<std::unique_ptr<SideBySide>> cells;
    for (int i = 0; i < count; ++i) {
        cells.emplace_back(new SideBySide(floors ? FloorSide : WidgetSide, &window));
        grid->addWidget(cells.back()->side(), i / columns, i % columns);
    }
    window.resize(640, 480);
    showAndSettle(&window);
    for (auto &cell : cells)
        cell->run(!floors, floors);
    const LoopRate rate = runEventLoopMeasuring(
        [&] {
            long frames = 0;
            for (const auto &cell : cells)
                frames += cell->frames();
            return frames;
        },
        nullptr, seconds);
    for (auto &cell : cells)
        cell->run(false, false);
    return rate.frames;
}

QList<BenchRow> scaling(double seconds)
{
    QList<BenchRow> rows;
    for (int count : {1, 4, 16, 64}) {
        const double widgetTotal = gridFramesPerSecond(count, false, seconds);
        const double floorTotal = gridFramesPerSecond(count, true, seconds);
        rows << BenchRow{
            QStringLiteral("%1 widget%2, per widget").arg(count).arg(count == 1 ? "" : "s"),
            QStringLiteral("frames/s"), widgetTotal / count, floorTotal / count,
            QStringLiteral("total %1 vs %2, ").arg(widgetTotal, 0, 'f', 0).arg(floorTotal, 0, 'f', 0)
                + ratio(widgetTotal, floorTotal)};
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures DirectX11Widget beside a plain widget painted on screen, in one run. Figures "
        "are relative: compare the two columns, not machines."));
    const QCommandLineOption noCallgrind(QStringLiteral("no-callgrind"),
                                         QStringLiteral("Skip the instruction counts."));
    const QCommandLineOption callgrindCase(QStringLiteral("callgrind-case"),
                                           QStringLiteral(
                                               "Internal: one callgrind run (widget or bare)."),
                                           QStringLiteral("kind"));
    parser.addOptions({noCallgrind, callgrindCase});
    const BenchOptions options = processOptions(parser, QStringLiteral("bench-results.json"));
    if (parser.isSet(callgrindCase))
        return runCallgrindCase(parser.value(callgrindCase));

    QList<BenchRow> rows = continuousUpdate(options.seconds);
    rows << nanosecondsSideBySide(
        QStringLiteral("repaint()"), QStringLiteral("ns/frame"), true, options.rounds,
        [](QWidget *widget) { widget->repaint(); }, 2000);
    if (!parser.isSet(noCallgrind))
        rows << repaintInstructions();
    rows << scaling(options.seconds / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    rows << nanosecondsSideBySide(
        QStringLiteral("mouse move delivered"), QStringLiteral("ns/event"), false, options.rounds,
        [&move](QWidget *widget) { QCoreApplication::sendEvent(widget, &move); }, 100000);
    printBenchTable(QStringLiteral("DirectX11Widget against Qt's floor, Qt %1, platform %2")
                        .arg(QLatin1String(qVersion()), QGuiApplication::platformName()),
                    rows);
    return writeBenchJson(rows, options.json) ? 0 : 1;
}
