// The widget on the real stack: DirectX11Widget with the Direct3D 11 manager
// and a renderer, beside a plain Win32 window (no Qt) whose own PeekMessage
// loop drives the same manager and renderer at the same size, in one run,
// alternating. Prints a table and writes the same figures as JSON.
//
// Each case is a row of benchCases(): add one there to measure another
// renderer, size, window kind or update interval. Every case runs in a
// process of its own (this program, started again with --case), so that no
// case inherits windows, devices or event-loop state from the one before.

#include "BareWin32Window.h"
#include "BenchReport.h"
#include "CpuTime.h"
#include "TimedManager.h"

#include <AnimatedRenderer.h>
#include <Direct3D11Manager.h>
#include <DirectX11Widget.h>
#include <PetalRenderer.h>
#include <SceneControls.h>

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

enum class SceneKind { GpuPetals, CpuPlasma };

struct BenchCase
{
    QString name;
    SceneKind scene;
    QSize size;         // client size of both windows
    bool child;         // the widget as a QMainWindow's central widget, the bare window a child
    int updateInterval; // the widget's continuous-update interval, ms
};

QList<BenchCase> benchCases()
{
    const QSize size(640, 480);
    return {
        {QStringLiteral("GPU petals, top-level"), SceneKind::GpuPetals, size, false, 1},
        {QStringLiteral("GPU petals, child window"), SceneKind::GpuPetals, size, true, 1},
        {QStringLiteral("CPU plasma uploaded, top-level"), SceneKind::CpuPlasma, size, false, 1},
    };
}

// What one round of one loop did.
struct Round
{
    double seconds = 0;
    long frames = 0;
    double threadCpuSeconds = 0;
    double renderSeconds = 0; // inside RenderWindow
    double renderCpuSeconds = 0;

    double framesPerSecond() const { return frames / seconds; }
    double renderMsPerFrame() const { return 1000.0 * renderSeconds / frames; }
    double outsideMsPerFrame() const { return 1000.0 * (seconds - renderSeconds) / frames; }
    // The loop's own processor time on the GUI thread, RenderWindow's left out.
    double outsideCpuMsPerFrame() const
    {
        return 1000.0 * (threadCpuSeconds - renderCpuSeconds) / frames;
    }
};

// Runs one loop for its time and measures it.
Round measureRound(TimedManager &timed, const std::function<long(double)> &run, double seconds)
{
    Round round;
    const qint64 renderBefore = timed.renderNanoseconds();
    const double renderCpuBefore = timed.renderCpuSeconds();
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    round.frames = qMax(1L, run(seconds));
    round.seconds = clock.nsecsElapsed() / 1e9;
    round.threadCpuSeconds = threadCpuSeconds() - cpuBefore;
    round.renderSeconds = (timed.renderNanoseconds() - renderBefore) / 1e9;
    round.renderCpuSeconds = timed.renderCpuSeconds() - renderCpuBefore;
    return round;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianOf(const std::vector<Round> &rounds, double (Round::*figure)() const)
{
    std::vector<double> values;
    for (const Round &round : rounds)
        values.push_back((round.*figure)());
    return median(values);
}

// The widget's window: the widget itself, or a QMainWindow around it.
std::unique_ptr<QWidget> widgetWindow(const BenchCase &benchCase, DirectX11Widget *widget)
{
    std::unique_ptr<QWidget> window;
    if (benchCase.child) {
        auto *mainWindow = new QMainWindow;
        mainWindow->setCentralWidget(widget);
        window.reset(mainWindow);
    } else {
        window.reset(widget);
    }
    window->move(20, 40);
    window->resize(benchCase.size);
    window->show();
    QElapsedTimer clock;
    clock.start();
    while (!window->windowHandle()->isExposed() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Under Wine a QMainWindow's native child bound to a renderer before
    // its first paint was seen to get no paint at all: let the panel come.
    clock.restart();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return window;
}

long runWidget(DirectX11Widget *widget, const long &frames, double seconds)
{
    const long before = frames;
    widget->setContinuousUpdate(true);
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    widget->setContinuousUpdate(false);
    return frames - before;
}

QList<BenchRow> rowsOf(const BenchCase &benchCase, const std::vector<Round> &widget,
                       const std::vector<Round> &bare)
{
    const double widgetFps = medianOf(widget, &Round::framesPerSecond);
    const double bareFps = medianOf(bare, &Round::framesPerSecond);
    const double widgetOutside = medianOf(widget, &Round::outsideMsPerFrame);
    const double bareOutside = medianOf(bare, &Round::outsideMsPerFrame);
    const double widgetRender = medianOf(widget, &Round::renderMsPerFrame);
    const double bareRender = medianOf(bare, &Round::renderMsPerFrame);
    const double widgetCpu = medianOf(widget, &Round::outsideCpuMsPerFrame);
    const double bareCpu = medianOf(bare, &Round::outsideCpuMsPerFrame);
    const QString name
        = benchCase.name
          + QStringLiteral(", %1 x %2").arg(benchCase.size.width()).arg(benchCase.size.height());
    return {
        {name + QStringLiteral(": frame rate"), QStringLiteral("frames/s"), widgetFps, bareFps,
         QStringLiteral("widget/bare %1").arg(widgetFps / bareFps, 0, 'f', 3)},
        {name + QStringLiteral(": in RenderWindow"), QStringLiteral("ms/frame"), widgetRender,
         bareRender, QStringLiteral("difference %1 ms").arg(widgetRender - bareRender, 0, 'f', 3)},
        {name + QStringLiteral(": outside RenderWindow"), QStringLiteral("ms/frame"), widgetOutside,
         bareOutside,
         QStringLiteral("difference %1 ms").arg(widgetOutside - bareOutside, 0, 'f', 3)},
        {name + QStringLiteral(": CPU outside RenderWindow"), QStringLiteral("ms/frame"), widgetCpu,
         bareCpu,
         QStringLiteral("the widget's part (Qt's loop and the widget) %1 ms")
             .arg(widgetCpu - bareCpu, 0, 'f', 3)},
    };
}

// One case: both windows up at once, side by side, bound to one manager and
// one renderer; after a warm-up, rounds alternate between the two loops.
QList<BenchRow> runCase(const BenchCase &benchCase, double seconds, int rounds)
{
    SceneControls controls;
    PetalRenderer petals(controls);
    PlasmaRenderer plasma(controls);
    tavrin::dx11::Direct3D11CallbackInterface *renderer = &plasma;
    if (benchCase.scene == SceneKind::GpuPetals)
        renderer = &petals;
    Direct3D11Manager manager;
    TimedManager timed(manager);

    auto *widget = new DirectX11Widget;
    long widgetFrames = 0;
    QObject::connect(widget, &DirectX11Widget::viewUpdated, [&widgetFrames] { ++widgetFrames; });
    widget->setUpdateInterval(benchCase.updateInterval);
    std::unique_ptr<QWidget> window = widgetWindow(benchCase, widget);
    widget->SetD3D11Manager(&timed);
    widget->SetD3D11CallbackInterface(renderer);

    const QRect bareGeometry(QPoint(40 + benchCase.size.width(), 60), benchCase.size);
    BareWin32Window bare(bareGeometry, benchCase.child);
    if (!bare.isValid())
        return {};
    // (an empty result is a case that could not be measured)
    const WId bareWindow = reinterpret_cast<WId>(bare.target());
    timed.AttachWindow(bareWindow);
    timed.SetWindowRenderer(bareWindow, renderer, -1);

    const auto widgetLoop = [&](double time) { return runWidget(widget, widgetFrames, time); };
    const auto bareLoop = [&](double time) { return bare.renderFor(timed, time); };
    // The warm-up makes the devices' swap chains and the shaders.
    const bool widgetRendered = measureRound(timed, widgetLoop, 0.5).frames > 1;
    measureRound(timed, bareLoop, 0.5);
    if (!widgetRendered)
        return {};
    std::vector<Round> widgetRounds, bareRounds;
    for (int round = 0; round < rounds; ++round) {
        widgetRounds.push_back(measureRound(timed, widgetLoop, seconds / rounds));
        bareRounds.push_back(measureRound(timed, bareLoop, seconds / rounds));
    }

    renderer->ReleaseView(timed.LookupViewId(bareWindow));
    timed.DetachWindow(bareWindow);
    widget->shutdown();
    return rowsOf(benchCase, widgetRounds, bareRounds);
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
        "driving the same manager and renderer, in one run. Figures are relative: compare the "
        "two columns, not machines."));
    parser.addHelpOption();
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Seconds per loop and case (default 6)."),
                                     QStringLiteral("seconds"), QStringLiteral("6"));
    const QCommandLineOption rounds(QStringLiteral("rounds"),
                                    QStringLiteral("Alternating rounds per case (default 3)."),
                                    QStringLiteral("count"), QStringLiteral("3"));
    const QCommandLineOption caseIndex(QStringLiteral("case"),
                                       QStringLiteral("Internal: run only the case of this index."),
                                       QStringLiteral("index"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Where the JSON goes "
                                                 "(default bench-direct3d11-results.json)."),
                                  QStringLiteral("file"),
                                  QStringLiteral("bench-direct3d11-results.json"));
    parser.addOptions({seconds, rounds, caseIndex, json});
    parser.process(application);

    const double caseSeconds = qMax(0.3, parser.value(seconds).toDouble());
    const int caseRounds = qMax(1, parser.value(rounds).toInt());
    const QList<BenchCase> cases = benchCases();
    if (parser.isSet(caseIndex)) {
        const int index = parser.value(caseIndex).toInt();
        if (index < 0 || index >= cases.size())
            return 2;
        const QList<BenchRow> rows = runCase(cases.at(index), caseSeconds, caseRounds);
        return !rows.isEmpty() && writeBenchJson(rows, parser.value(json)) ? 0 : 1;
    }

    QList<BenchRow> rows;
    for (int index = 0; index < cases.size(); ++index) {
        const QList<BenchRow> caseRows = runCaseProcess(index, parser.value(seconds),
                                                        parser.value(rounds));
        if (caseRows.isEmpty()) {
            std::fprintf(stderr,
                         "directx11bench_direct3d11: %s could not be measured (no window, or "
                         "the widget rendered no frame)\n",
                         qPrintable(cases.at(index).name));
            return 1;
        }
        rows << caseRows;
    }

    std::printf("DirectX11Widget with the Direct3D 11 manager against a bare Win32 loop, Qt %s, "
                "platform %s\n",
                qVersion(), qPrintable(QGuiApplication::platformName()));
    printBenchTable(rows);
    if (!writeBenchJson(rows, parser.value(json))) {
        std::fprintf(stderr, "directx11bench_direct3d11: cannot write %s\n",
                     qPrintable(parser.value(json)));
        return 1;
    }
    std::printf("JSON: %s\n", qPrintable(parser.value(json)));
    return 0;
}
