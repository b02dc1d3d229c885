/*
 * Runs a real HostWindow on a CPU frame manager that logs the calls made to it, and checks the
 * host from both ends. The picture checks compare the view's part of a window screenshot with the
 * last frame the manager's presenter holds; the call checks compare the log, without its paints,
 * with exact sequences. init() builds log, manager and host afresh for each test, in that order,
 * because each is used by the next, and cleanup() takes host and manager down the other way round.
 */
#include "support/CallLog.h"
#include "support/EventLoop.h"
#include "support/MessageRecorder.h"
#include "support/Platform.h"
#include "support/WidgetFacts.h"

#include <DirectX11Widget.h>
#include <HostWindow.h>
#include <cpu/CpuFrameManager.h>
#include <scene/AnimatedRenderer.h>

#include <QtCore/qregularexpression.h>
#include <QtCore/qtimer.h>
#include <QtTest/qtest.h>

#include <memory>

// The example host driven as a user drives it, under Xvfb: what its window
// shows after starting, switching renderer and stopping, and the calls that
// its stand-in manager receives on the way.
class HostTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void screenShowsWhatIsRendered();
    void managerSeesTheBindingSequences();
    void statusBarShowsTheFrameRate();
    void destroyingTheHostShutsTheWidgetDown();

private:
    QImage viewOnScreen() const;
    double framesPerSecondShown() const;
    QImage lastPresentedFrame() const;
    QStringList bindingCalls() const;
    AnimatedRenderer *currentRenderer() const;

    // Only declared here. The full type follows below, before QTEST_MAIN creates and destroys a
    // HostTest, which is where unique_ptr needs it.
    class LoggingManager;
    // The order of these three matters: the manager keeps a reference to the log and the host is
    // given the manager, and members are destroyed last to first.
    CallLog m_log;
    std::unique_ptr<LoggingManager> m_manager;
    std::unique_ptr<HostWindow> m_host;
};

// The stand-in manager, writing each call into the log before doing it.
class HostTest::LoggingManager : public CpuFrameManager
{
public:
    explicit LoggingManager(CallLog &log)
        : m_log(log)
    {
    }

    void AttachWindow(WId window) override
    {
        record(CallLog::call("AttachWindow", {m_log.windowName(window)}));
        CpuFrameManager::AttachWindow(window);
    }
    void DetachWindow(WId window) override
    {
        record(CallLog::call("DetachWindow", {m_log.windowName(window)}));
        CpuFrameManager::DetachWindow(window);
    }
    void RenderWindow(WId window) override
    {
        record(CallLog::call("RenderWindow", {m_log.windowName(window)}));
        CpuFrameManager::RenderWindow(window);
    }
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override
    {
        // The cast gives null for a null renderer and also for one that is not an
        // AnimatedRenderer, so the log shows "null" for both.
        auto *animated = dynamic_cast<AnimatedRenderer *>(renderer);
        record(CallLog::call("SetWindowRenderer",
                             {m_log.windowName(window),
                              animated ? animated->name() : QStringLiteral("null"),
                              QString::number(viewId)}));
        CpuFrameManager::SetWindowRenderer(window, renderer, viewId);
    }
    qint32 LookupViewId(WId window) override
    {
        // Looked up before recording, unlike the other overrides, because the entry carries the
        // result, as in "manager.LookupViewId(view) -> 0".
        const qint32 viewId = CpuFrameManager::LookupViewId(window);
        record(CallLog::call("LookupViewId", {m_log.windowName(window)})
               + QStringLiteral(" -> %1").arg(viewId));
        return viewId;
    }

private:
    void record(const QString &call) { m_log.record(QStringLiteral("manager.") + call); }
    CallLog &m_log;
};

namespace {
const QColor panelGrey = WidgetFacts::panelGrey();
const QColor paletteGrey(239, 239, 239);

// Samples two opposite corners, one pixel in from the edges: (1, 1) and (98, 78) for a view of 100
// by 80. A null image is no panel.
bool showsPanel(const QImage &view)
{
    return !view.isNull() && view.pixelColor(1, 1) == panelGrey
           && view.pixelColor(view.width() - 2, view.height() - 2) == panelGrey;
}
} // namespace

void HostTest::initTestCase()
{
    SKIP_UNLESS_XCB();
}

void HostTest::init()
{
    m_log.clear();
    m_manager.reset(new LoggingManager(m_log));
    m_host.reset(new HostWindow(*m_manager));
    // Named before the window is shown, so that the expected calls can say "view" instead of a
    // window id that differs from run to run.
    m_log.nameWindow(m_host->view()->winId(), QStringLiteral("view"));
    m_host->move(40, 40);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void HostTest::cleanup()
{
    // The host goes first: its destruction still calls the manager, as
    // destroyingTheHostShutsTheWidgetDown() checks.
    m_host.reset();
    m_manager.reset();
}

QImage HostTest::viewOnScreen() const
{
    const QImage window = m_host->screenshot();
    const QRect area(m_host->view()->mapTo(m_host.get(), QPoint(0, 0)), m_host->view()->size());
    // RGB32 here and in lastPresentedFrame(), because QImages of different formats do not compare
    // equal even when they look the same.
    return window.copy(area).convertToFormat(QImage::Format_RGB32);
}

QImage HostTest::lastPresentedFrame() const
{
    return m_manager->presenter()
        .lastFrame(m_host->view()->winId())
        .convertToFormat(QImage::Format_RGB32);
}

// The host's two renderers are the stand-in library's animated ones.
AnimatedRenderer *HostTest::currentRenderer() const
{
    return dynamic_cast<AnimatedRenderer *>(m_host->currentRenderer());
}

// The frame rate that the status bar shows, or -1 when it shows none.
double HostTest::framesPerSecondShown() const
{
    // Needs exactly one decimal at the very start of the text: "59.9 fps |" gives 59.9, while "60
    // fps |" gives -1.
    const QRegularExpressionMatch match = QRegularExpression(
                                              QStringLiteral("^([0-9]+\\.[0-9]) fps \\|"))
                                              .match(m_host->statusText());
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

QStringList HostTest::bindingCalls() const
{
    QStringList calls = m_log.calls();
    // How many paints arrive depends on timing, so they are dropped to let the rest be compared
    // exactly.
    calls.removeAll(QStringLiteral("manager.RenderWindow(view)"));
    return calls;
}

void HostTest::screenShowsWhatIsRendered()
{
    MessageRecorder messages;
    QTRY_VERIFY(showsPanel(viewOnScreen()));

    m_host->start();
    // There may be no frame yet, and the screen may lag behind the presenter, so both are polled
    // until they agree.
    QTRY_VERIFY(!lastPresentedFrame().isNull() && viewOnScreen() == lastPresentedFrame());
    QImage shown = viewOnScreen();
    QVERIFY(!showsPanel(shown));
    QVERIFY(shown.pixelColor(1, 1) != paletteGrey);
    QCOMPARE(m_manager->renderer(m_host->view()->winId()), currentRenderer());
    const QImage plasma = shown;

    m_host->switchRenderer();
    QCOMPARE(m_host->currentRendererName(), QStringLiteral("Orbits"));
    // Equal pictures alone would not tell which renderer drew them, so the manager's renderer is
    // checked too.
    QTRY_VERIFY(m_manager->renderer(m_host->view()->winId()) == currentRenderer()
                && viewOnScreen() == lastPresentedFrame());
    shown = viewOnScreen();
    QVERIFY(shown != plasma);
    // The orbits scene has a dark, plain sky in its corners.
    QCOMPARE(shown.pixelColor(1, 1), QColor(10, 14, 40));

    m_host->stop();
    QTRY_VERIFY(showsPanel(viewOnScreen()));
    QVERIFY(messages.takeMessages().isEmpty());
}

void HostTest::managerSeesTheBindingSequences()
{
    // Each sequence ends with the lookup of the view id that the host's
    // status bar shows.
    m_host->start();
    // The log runs from init(), so this also shows that building and showing the host bound
    // nothing. No events are processed in between: start() makes these calls itself.
    QCOMPARE(bindingCalls(), (QStringList{"manager.LookupViewId(view) -> -1",
                                          "manager.DetachWindow(view)", "manager.AttachWindow(view)",
                                          "manager.SetWindowRenderer(view, Plasma, -1)",
                                          "manager.LookupViewId(view) -> 0"}));
    QTRY_VERIFY(m_log.calls().contains(QStringLiteral("manager.RenderWindow(view)")));
    QCOMPARE(m_host->view()->GetViewId(), 0);
    // Kept from before the switch, since currentRenderer() returns the other renderer afterwards.
    AnimatedRenderer *plasma = currentRenderer();
    QCOMPARE(plasma->viewCount(), 1);

    m_log.clear();
    m_host->switchRenderer();
    // The window that was detached with view id 0 comes back with 1: the id is not used again.
    QCOMPARE(bindingCalls(), (QStringList{"manager.LookupViewId(view) -> 0",
                                          "manager.DetachWindow(view)", "manager.AttachWindow(view)",
                                          "manager.SetWindowRenderer(view, Orbits, -1)",
                                          "manager.LookupViewId(view) -> 1"}));
    QCOMPARE(plasma->viewCount(), 0);
    QTRY_VERIFY(currentRenderer()->viewCount() == 1);
    QVERIFY(m_host->statusText().contains(QStringLiteral("view id: 1")));

    m_log.clear();
    m_host->stop();
    // Two detaches with no attach between them are expected, and the last lookup finds no view.
    QCOMPARE(bindingCalls(),
             (QStringList{"manager.LookupViewId(view) -> 1", "manager.DetachWindow(view)",
                          "manager.DetachWindow(view)", "manager.LookupViewId(view) -> -1"}));
    QCOMPARE(currentRenderer()->viewCount(), 0);
    QVERIFY(!m_manager->isAttached(m_host->view()->winId()));
}

void HostTest::statusBarShowsTheFrameRate()
{
    QCOMPARE(framesPerSecondShown(), 0.0);

    // A run of frames shorter than a second, as the headless script's on a
    // fast machine, shows its rate once it ends.
    m_host->start();
    m_host->setContinuousUpdate(true);
    QTRY_VERIFY(m_host->framesRendered() >= 10);
    m_host->setContinuousUpdate(false);
    // Read without waiting, so the rate has to be in the status text by the time
    // setContinuousUpdate(false) returns.
    QVERIFY2(framesPerSecondShown() > 0, qPrintable(m_host->statusText()));

    // Without frames it falls to nothing.
    m_host->stop();
    QTRY_COMPARE(framesPerSecondShown(), 0.0);
}

void HostTest::destroyingTheHostShutsTheWidgetDown()
{
    m_host->start();
    m_host->setContinuousUpdate(true);
    QTRY_VERIFY(m_host->framesRendered() > 10);
    m_log.clear();

    // The manager and the log stay alive, so a late call from the widget would still be recorded.
    m_host.reset();
    // The same calls as for stop(), less the final lookup for the status bar.
    QCOMPARE(bindingCalls(),
             (QStringList{"manager.LookupViewId(view) -> 0", "manager.DetachWindow(view)",
                          "manager.DetachWindow(view)"}));
    m_log.clear();
    // Nothing of the widget lives on: no posted paint and no timer as short
    // as continuous update's reaches the manager.
    deliverPostedEvents();
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    timer.start(WidgetFacts::defaultUpdateIntervalMs);
    QTRY_VERIFY(ticks >= 5);
    // Reads the whole log, not bindingCalls(), because a stray RenderWindow is just what must not
    // appear.
    QVERIFY(m_log.calls().isEmpty());
}

QTEST_MAIN(HostTest)
#include "tst_host.moc"
