#include "support/CallLog.h"
#include "support/CallSequences.h"
#include "support/EventLoop.h"
#include "support/MessageRecorder.h"
#include "support/QueuedInput.h"
#include "support/ScreenImage.h"
#include "support/UpdateTimer.h"
#include "support/WidgetDriver.h"
#include "support/WidgetFacts.h"
#include "support/WidgetPicture.h"

#include <DirectX11Widget.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>

#include <cerrno>
#include <functional>
#include <memory>

// The paint cycle on Qt's offscreen platform: which paints render and which
// draw the fallback panel, the extra paint after a size change, continuous
// update, and the panel's pixels as they reached Qt's backing store.
class PaintCycleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstPaintsShowThePanelWithoutWarnings();
    void fallbackPanelPixels();
    void startedWithoutRendererPaintsThePanel();
    void renderingPaintCallsManagerThenSignals();
    void unboundManagerShowsThePanel();
    void renderingAfterPanelRestoresPaintOnScreen();
    void renderingStartedRightAfterTheFirstShow_data();
    void renderingStartedRightAfterTheFirstShow();
    void panelAfterRenderingClearsPaintOnScreen();
    void noFrameWhileTheNativeWindowIsGone();
    void grabAndRenderAreNoFrames_data();
    void grabAndRenderAreNoFrames();
    void operationsAskForTheirOwnPaint_data();
    void operationsAskForTheirOwnPaint();
    void sizeChangeAsksForOneMorePaint_data();
    void sizeChangeAsksForOneMorePaint();
    void resizeAwayAndBackBeforeAPaint();
    void shutdownForgetsTheRenderedSize();
    void errnoIsClearedOnEveryPaint_data();
    void errnoIsClearedOnEveryPaint();
    void continuousUpdateTimer_data();
    void continuousUpdateTimer();
    void continuousUpdateRunsWhileRendering_data();
    void continuousUpdateRunsWhileRendering();
    void timerOutlivesShutdownAndDiesWithTheWidget();
    void updateIntervalChoosesTheTimersInterval_data();
    void updateIntervalChoosesTheTimersInterval();
    void updateIntervalTakesEffectAtOnce();
    void continuousUpdateRestsWhileUnseen_data();
    void continuousUpdateRestsWhileUnseen();
    void showEventToAWidgetLeftHidden();
    void continuousUpdateRestsInAMinimisedWindow_data();
    void continuousUpdateRestsInAMinimisedWindow();
    void continuousFramesComeFromPaintEvents_data();
    void continuousFramesComeFromPaintEvents();
    void aTickPaintsAtOnceOnlyWhileRenderingOnScreen_data();
    void aTickPaintsAtOnceOnlyWhileRenderingOnScreen();
    void hostUpdateBeforeATickGivesNoExtraFrame_data();
    void hostUpdateBeforeATickGivesNoExtraFrame();
    void queuedInputComesBeforeTheNextFrame_data();
    void queuedInputComesBeforeTheNextFrame();
    void inputTakenInComesBeforeEveryViewsNextFrame();

private:
    void showWidget(const QSize &size = QSize(640, 480));
    void bindAndStart();
    int paintsFromPostedEvents();
    int paintsFromEventLoopRounds(int rounds);
    int renderCalls() const;
    CallLog &log() const { return m_driver->log(); }

    MessageRecorder *m_messages = nullptr;
    std::unique_ptr<WidgetDriver> m_driver;
    RecreatableWidget *m_widget = nullptr; // the driver's
    int m_paints = 0;
};

namespace {
const QColor grey = WidgetFacts::panelGrey();
const QColor yellow = WidgetFacts::panelYellow();

QString describe(const QRect &rect)
{
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.right())
        .arg(rect.bottom());
}

// One row with a started widget bound to a renderer, one with the panel.
void addRenderingAndPanelRows()
{
    QTest::addColumn<bool>("rendering");
    QTest::newRow("rendering") << true;
    QTest::newRow("panel") << false;
}

// Calls a function for each event of one type that reaches the object it
// is installed on, before the object handles it.
class EventFilter : public QObject
{
public:
    EventFilter(QEvent::Type type, std::function<void()> action)
        : m_type(type)
        , m_action(std::move(action))
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_action();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

// Counts the events of one type that reach the object it is installed on.
class EventCounter : public QObject
{
public:
    EventCounter(QEvent::Type type, int &count, QObject *parent)
        : QObject(parent)
        , m_type(type)
        , m_count(count)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int &m_count;
};
} // namespace

void PaintCycleTest::init()
{
    m_messages = new MessageRecorder;
    m_driver.reset(new WidgetDriver);
    m_widget = &m_driver->widget();
    m_paints = 0;
    m_widget->installEventFilter(new EventCounter(QEvent::Paint, m_paints, m_widget));
}

void PaintCycleTest::cleanup()
{
    m_driver.reset();
    m_widget = nullptr;
    const QStringList messages = m_messages->takeMessages();
    delete m_messages;
    m_messages = nullptr;
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void PaintCycleTest::showWidget(const QSize &size)
{
    m_widget->resize(size);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    paintsFromPostedEvents();
    QCOMPARE(m_widget->size(), size);
}

void PaintCycleTest::bindAndStart()
{
    m_driver->run({"manager", "renderer=A"});
    log().clear();
}

// The number of paints that posted events bring, timers not running.
int PaintCycleTest::paintsFromPostedEvents()
{
    const int before = m_paints;
    deliverPostedEvents();
    return m_paints - before;
}

// The number of paints that this many rounds of event processing bring, none
// of which waits for a timer to become due.
int PaintCycleTest::paintsFromEventLoopRounds(int rounds)
{
    const int before = m_paints;
    for (int round = 0; round < rounds; ++round)
        QCoreApplication::processEvents();
    return m_paints - before;
}

// The frames rendered into the widget's window, the one it has now.
int PaintCycleTest::renderCalls() const
{
    const QString window = log().windowName(m_widget->winId());
    return log().calls().count(CallSequences::render("manager", window));
}

void PaintCycleTest::firstPaintsShowThePanelWithoutWarnings()
{
    showWidget();
    QVERIFY(m_paints >= 2);
    QVERIFY(!m_widget->testAttribute(Qt::WA_PaintOnScreen));
    QVERIFY(log().calls().isEmpty());
}

void PaintCycleTest::fallbackPanelPixels()
{
    showWidget(QSize(400, 120));
    const QImage shot = m_widget->screen()->grabWindow(m_widget->winId()).toImage();
    QCOMPARE(shot.size(), QSize(400, 120));

    // The ink: every pixel that is not the panel's grey.
    QRect yellowArea;
    QRect ink;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel == grey)
                continue;
            ink |= QRect(x, y, 1, 1);
            if (pixel == yellow)
                yellowArea |= QRect(x, y, 1, 1);
            else
                QVERIFY2(qAbs(pixel.red() - pixel.blue()) > 0,
                         "only grey, yellow and their blends are drawn");
        }
    }
    QCOMPARE(shot.pixelColor(0, 0), grey);
    QCOMPARE(shot.pixelColor(399, 119), grey);
    QCOMPARE(shot.pixelColor(399, 0), grey);
    QCOMPARE(shot.pixelColor(0, 119), grey);

    // The message in the widget's font, its baseline starting at the text
    // origin: the text's ink covers what the font's metrics say the message
    // covers there. Fonts differ between platforms (Wine's default font
    // shows no fully yellow pixel before x 23, 7 pixels into the message),
    // so the place comes from the metrics, not from fixed pixel columns;
    // antialiasing and hinting may move each edge by up to 2 pixels.
    const QRect expected = QFontMetrics(m_widget->font())
                               .tightBoundingRect(WidgetFacts::panelMessage())
                               .translated(WidgetFacts::panelTextOrigin);
    const auto closeTo = [](int actual, int wanted) { return qAbs(actual - wanted) <= 2; };
    QVERIFY2(!yellowArea.isEmpty(), "the message is drawn in yellow");
    QVERIFY2(expected.adjusted(-2, -2, 2, 2).contains(yellowArea),
             qPrintable(QStringLiteral("yellow %1, message %2")
                            .arg(describe(yellowArea), describe(expected))));
    QVERIFY2(closeTo(ink.left(), expected.left()) && closeTo(ink.right(), expected.right())
                 && closeTo(ink.top(), expected.top()) && closeTo(ink.bottom(), expected.bottom()),
             qPrintable(
                 QStringLiteral("ink %1, message %2").arg(describe(ink), describe(expected))));
}

void PaintCycleTest::startedWithoutRendererPaintsThePanel()
{
    showWidget();
    m_driver->run({"manager", "startup"});
    log().clear();
    QSignalSpy updated(m_widget, &DirectX11Widget::viewUpdated);

    m_widget->repaint();
    QCOMPARE(paintsFromPostedEvents(), 0);
    QVERIFY(log().calls().isEmpty());
    QCOMPARE(updated.count(), 0);
    QVERIFY(!m_widget->testAttribute(Qt::WA_PaintOnScreen));
}

void PaintCycleTest::renderingPaintCallsManagerThenSignals()
{
    bindAndStart();
    showWidget();
    QVERIFY(m_widget->testAttribute(Qt::WA_PaintOnScreen));
    log().clear();

    m_widget->repaint();
    QCOMPARE(log().calls(), CallSequences::frame("manager", "win"));
    QCOMPARE(paintsFromPostedEvents(), 0);
}

void PaintCycleTest::unboundManagerShowsThePanel()
{
    bindAndStart();
    showWidget();
    m_driver->run("manager=null");
    log().clear();

    // No frame is rendered, so none is announced: the panel comes back.
    m_widget->repaint();
    paintsFromPostedEvents();
    QVERIFY(log().calls().isEmpty());
    QVERIFY(!m_widget->testAttribute(Qt::WA_PaintOnScreen));
    const QImage shot = m_widget->screen()->grabWindow(m_widget->winId()).toImage();
    QCOMPARE(shot.pixelColor(2, 2), grey);
}

void PaintCycleTest::renderingAfterPanelRestoresPaintOnScreen()
{
    showWidget();
    QVERIFY(!m_widget->testAttribute(Qt::WA_PaintOnScreen));
    bindAndStart();

    // This paint only switches painting on screen back on; Qt would flush
    // its backing store over a frame presented now. The next paint renders,
    // and as the first rendering paint it adopts the size and asks for one
    // more.
    m_widget->repaint();
    QVERIFY(m_widget->testAttribute(Qt::WA_PaintOnScreen));
    QVERIFY(log().calls().isEmpty());
    QCOMPARE(paintsFromPostedEvents(), 2);
    QCOMPARE(log().takeCalls(),
             CallSequences::frame("manager", "win") + CallSequences::frame("manager", "win"));

    m_widget->repaint();
    QCOMPARE(log().takeCalls(), CallSequences::frame("manager", "win"));
    QCOMPARE(paintsFromPostedEvents(), 0);
}

void PaintCycleTest::renderingStartedRightAfterTheFirstShow_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("continuous");
    for (const char *bar : {"a status bar", "a tool bar", "no bar"}) {
        QTest::addRow("%s", bar) << QString(bar) << false;
        QTest::addRow("%s, continuous update", bar) << QString(bar) << true;
    }
}

// A view that starts rendering as soon as its window has been shown, before
// the first paints have run: the paint that switches painting on screen back
// on may find Qt still holding a request for painting on screen from the
// first show, which Qt answered through the backing store. The frames come
// all the same, and so do those that a later update() asks for. The main
// window's bar, added after the view, changes the order in which Qt's first
// paints arrive (measured on Qt 5's offscreen platform).
void PaintCycleTest::renderingStartedRightAfterTheFirstShow()
{
    QFETCH(QString, bar);
    QFETCH(bool, continuous);
    QMainWindow window;
    WidgetDriver driver(&window);
    CallLog &log = driver.log();
    window.setCentralWidget(&driver.widget());
    if (bar == QLatin1String("a status bar"))
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    else if (bar == QLatin1String("a tool bar"))
        window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Open"));
    window.resize(400, 300);
    window.show();
    driver.run({"manager", "renderer=A", continuous ? "continuous=true" : "continuous=false"});
    // Qt's offscreen platform tells a main window that it keeps no size
    // hints.
    for (const QString &message : m_messages->takeMessages())
        QCOMPARE(message, QStringLiteral("This plugin does not support propagateSizeHints()"));

    const QString frame = CallSequences::render("manager", "win");
    QTRY_VERIFY2(log.calls().count(frame) >= (continuous ? 5 : 1),
                 qPrintable(log.calls().join(QStringLiteral(", "))));
    driver.run("continuous=false");
    deliverPostedEvents();
    log.clear();
    driver.run("update");
    QTRY_COMPARE(log.calls(), CallSequences::frame("manager", "win"));
    driver.run("shutdown");
}

void PaintCycleTest::panelAfterRenderingClearsPaintOnScreen()
{
    bindAndStart();
    showWidget();
    m_driver->run("renderer=null");
    log().clear();

    m_widget->repaint();
    QVERIFY(!m_widget->testAttribute(Qt::WA_PaintOnScreen));
    QCOMPARE(paintsFromPostedEvents(), 1);
    QVERIFY(log().calls().isEmpty());
    const QImage shot = m_widget->screen()->grabWindow(m_widget->winId()).toImage();
    QCOMPARE(shot.pixelColor(2, 2), grey);
}

void PaintCycleTest::noFrameWhileTheNativeWindowIsGone()
{
    // Qt goes on painting a child whose native window is gone; the manager is
    // not asked to render a window of 0, and the widget paints again once it
    // has a new window.
    QWidget parent;
    parent.resize(320, 240);
    WidgetDriver driver(&parent);
    CallLog &log = driver.log();
    driver.widget().setGeometry(0, 0, 320, 240);
    driver.run({"manager", "renderer=A"});
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    deliverPostedEvents();

    driver.run("destroy");
    log.clear();
    driver.widget().repaint();
    deliverPostedEvents();
    QCOMPARE(log.takeCalls(), QStringList());

    // The new window is attached and, once Qt shows it, rendered. Where
    // Qt's destroy() hid the widget, nothing renders until the host shows
    // it again.
    driver.run("create");
    QCOMPARE(log.takeCalls(), CallSequences::attach("manager", "win2", "A"));
    QCOMPARE(driver.widget().isVisible(), !destroyHidesTheWidget);
    if (destroyHidesTheWidget) {
        driver.widget().update();
        deliverPostedEvents();
        QCOMPARE(log.takeCalls(), QStringList());
        driver.widget().show();
    }
    QTRY_VERIFY(log.calls().contains(CallSequences::render("manager", "win2")));
    QCOMPARE(log.calls().last(), QStringLiteral("viewUpdated"));
    driver.run("shutdown");
}

namespace {
bool onOffscreenPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

QImage screenAreaOf(const QWidget *widget)
{
    QScreen *screen = widget->screen();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    return screen->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace

void PaintCycleTest::grabAndRenderAreNoFrames_data()
{
    QTest::addColumn<WidgetPicture::Kind>("how");
    // Rendering, just stopped (painting on screen still on, the paint that
    // brings the panel back still to come), or showing the panel.
    QTest::addColumn<QString>("state");
    // Made as a top-level widget and then put into the window, as
    // QMainWindow::setCentralWidget() takes it, and started after showing
    // the panel: the widget keeps a backing store of its own that Qt no
    // longer paints into (on Windows one whose device is not the window's).
    QTest::addColumn<bool>("madeTopLevel");
    for (const auto &picture : WidgetPicture::kinds()) {
        for (const char *state :
             {"rendering", "just stopped", "panel", "resized", "read back", "read back as nothing"})
            QTest::addRow("%s, %s", picture.first, state)
                << picture.second << QString(state) << false;
        QTest::addRow("%s, rendering, made top-level", picture.first)
            << picture.second << QStringLiteral("rendering") << true;
    }
}

// A picture is not a frame: no RenderWindow, no viewUpdated, painting on
// screen stays as it was, and no paint is asked for. A rendering widget's
// picture is what the host's frame reader reads back, or what the screen
// shows of it (the recording manager presents nothing there); Qt's
// offscreen platform has no screen but what Qt painted, which holds no
// frame, so there it is the neutral fill, as it is right after a resize,
// when the screen still shows the frame of the old size. A widget that does
// not render gives the panel.
void PaintCycleTest::grabAndRenderAreNoFrames()
{
    QFETCH(WidgetPicture::Kind, how);
    QFETCH(QString, state);
    QFETCH(bool, madeTopLevel);
    QWidget window;
    window.resize(400, 300);
    WidgetDriver driver(madeTopLevel ? nullptr : &window);
    CallLog &log = driver.log();
    RecreatableWidget *widget = &driver.widget();
    widget->setParent(&window);
    // The offscreen platform cannot move a native window into another one,
    // and says so; the widget is in the window all the same.
    for (const QString &message : m_messages->takeMessages())
        QCOMPARE(message, QStringLiteral("This plugin does not support setParent!"));
    widget->setGeometry(30, 20, 320, 200);
    int paints = 0;
    widget->installEventFilter(new EventCounter(QEvent::Paint, paints, widget));
    const QStringList start{"manager", "renderer=A"};
    if (state != QLatin1String("panel") && !madeTopLevel)
        driver.run(start);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    deliverPostedEvents();
    // Started after the panel, so that the paint that leaves it goes
    // through the backing store.
    if (madeTopLevel) {
        driver.run(start);
        deliverPostedEvents();
    }
    QCOMPARE(widget->testAttribute(Qt::WA_PaintOnScreen), state != QLatin1String("panel"));
    if (state == QLatin1String("just stopped")) {
        driver.run("shutdown");
        QVERIFY(widget->testAttribute(Qt::WA_PaintOnScreen));
    }
    const bool paintOnScreen = widget->testAttribute(Qt::WA_PaintOnScreen);
    const bool rendering = state != QLatin1String("just stopped")
                           && state != QLatin1String("panel");
    log.clear();
    // A paint of the window is a frame.
    if (rendering) {
        widget->repaint();
        QCOMPARE(log.takeCalls(), CallSequences::frame("manager", "win"));
    }
    const QColor readBack(30, 140, 200);
    QList<WId> windowsRead;
    if (state.startsWith(QLatin1String("read back"))) {
        const bool nothing = state.endsWith(QLatin1String("nothing"));
        widget->setFrameReader([&windowsRead, nothing, readBack](WId window) {
            windowsRead.append(window);
            QImage frame(nothing ? QSize() : QSize(16, 10), QImage::Format_RGB32);
            frame.fill(readBack);
            return frame;
        });
    }
    if (state == QLatin1String("resized"))
        widget->resize(300, 180);

    const QImage picture = WidgetPicture::take(widget, how);
    QCOMPARE(log.takeCalls(), QStringList());
    QCOMPARE(widget->testAttribute(Qt::WA_PaintOnScreen), paintOnScreen);
    QCOMPARE(picture.size(), widget->size());
    if (state == QLatin1String("rendering") && !onOffscreenPlatform()) {
        QCOMPARE(picture, screenAreaOf(widget));
    } else if (state == QLatin1String("read back")) {
        QVERIFY2(ScreenImage::isFilledWith(picture, readBack),
                 qPrintable(ScreenImage::describe(picture)));
    } else if (rendering) {
        QVERIFY2(ScreenImage::isFilledWith(picture, WidgetFacts::neutralFill()),
                 qPrintable(ScreenImage::describe(picture)));
    } else {
        QVERIFY2(ScreenImage::showsPanel(picture), qPrintable(ScreenImage::describe(picture)));
    }
    if (state.startsWith(QLatin1String("read back")))
        QCOMPARE(windowsRead, QList<WId>{widget->winId()});
    if (state != QLatin1String("just stopped") && state != QLatin1String("resized")) {
        const int before = paints;
        deliverPostedEvents();
        QCOMPARE(paints, before);
    }
    driver.run("shutdown");
}

void PaintCycleTest::operationsAskForTheirOwnPaint_data()
{
    QTest::addColumn<bool>("startedBefore");
    QTest::addColumn<QString>("operation");
    // The manager that renders the paint that follows, or none for the panel.
    QTest::addColumn<QString>("renderingManager");

    QTest::newRow("renderer bound") << false << "renderer=A"
                                    << "manager";
    QTest::newRow("StartUp after a late manager") << false << "startup"
                                                  << "manager";
    QTest::newRow("renderer replaced") << true << "renderer=B"
                                       << "manager";
    QTest::newRow("manager replaced") << true << "manager=other"
                                      << "other";
    QTest::newRow("renderer unbound") << true << "renderer=null" << QString();
    QTest::newRow("manager unbound") << true << "manager=null" << QString();
    QTest::newRow("shutdown") << true << "shutdown" << QString();
}

void PaintCycleTest::operationsAskForTheirOwnPaint()
{
    QFETCH(bool, startedBefore);
    QFETCH(QString, operation);
    QFETCH(QString, renderingManager);
    // Not started: the renderer came before the manager, or not at all.
    if (startedBefore)
        bindAndStart();
    else if (operation == QLatin1String("startup"))
        m_driver->run({"renderer=A", "manager"});
    else
        m_driver->run("manager");
    showWidget();
    QCOMPARE(m_widget->testAttribute(Qt::WA_PaintOnScreen), startedBefore);
    log().clear();

    m_driver->run(operation);
    paintsFromPostedEvents();

    const QStringList calls = log().takeCalls();
    if (renderingManager.isEmpty()) {
        QVERIFY(!m_widget->testAttribute(Qt::WA_PaintOnScreen));
        QVERIFY2(!calls.contains(QStringLiteral("viewUpdated")), qPrintable(calls.join(", ")));
        const QImage shot = m_widget->screen()->grabWindow(m_widget->winId()).toImage();
        QCOMPARE(shot.pixelColor(2, 2), grey);
    } else {
        QVERIFY(m_widget->testAttribute(Qt::WA_PaintOnScreen));
        QCOMPARE(calls.mid(calls.size() - 2), CallSequences::frame(renderingManager, "win"));
    }
}

void PaintCycleTest::sizeChangeAsksForOneMorePaint_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::newRow("without continuous update") << false;
    QTest::newRow("with continuous update") << true;
}

void PaintCycleTest::sizeChangeAsksForOneMorePaint()
{
    QFETCH(bool, continuous);
    bindAndStart();
    showWidget(QSize(640, 480));
    m_widget->repaint();
    paintsFromPostedEvents();
    // Continuous update on, with a timer that does not fire while the
    // paints are counted (on Qt's windows platform a 1 ms one would).
    m_widget->setUpdateInterval(UpdateIntervalNeverDueMs);
    m_widget->setContinuousUpdate(continuous);

    m_widget->resize(800, 600);
    log().clear();
    m_widget->repaint();
    QCOMPARE(log().takeCalls(), CallSequences::frame("manager", "win"));
    QCOMPARE(paintsFromPostedEvents(), continuous ? 0 : 1);
    QCOMPARE(renderCalls(), continuous ? 0 : 1);

    // The size has been adopted: the paint after that asks for nothing more.
    log().clear();
    m_widget->repaint();
    QCOMPARE(log().takeCalls(), CallSequences::frame("manager", "win"));
    QCOMPARE(paintsFromPostedEvents(), 0);
}

void PaintCycleTest::resizeAwayAndBackBeforeAPaint()
{
    bindAndStart();
    showWidget(QSize(640, 480));
    m_widget->repaint();
    paintsFromPostedEvents();
    QCOMPARE(paintsFromPostedEvents(), 0);

    // Back at the rendered size before any paint: no size change to adopt.
    m_widget->resize(800, 600);
    m_widget->resize(640, 480);
    m_widget->repaint();
    QCOMPARE(paintsFromPostedEvents(), 0);

    // So the size in between was not kept, and a real change to it counts.
    m_widget->resize(800, 600);
    m_widget->repaint();
    QCOMPARE(paintsFromPostedEvents(), 1);
}

void PaintCycleTest::shutdownForgetsTheRenderedSize()
{
    bindAndStart();
    showWidget(QSize(640, 480));
    m_widget->repaint();
    paintsFromPostedEvents();

    m_driver->run({"shutdown", "renderer=A"});
    // The rendered size is 0 x 0 again, so the first paint after the restart
    // counts as a size change and asks for one more paint.
    m_widget->repaint();
    QCOMPARE(paintsFromPostedEvents(), 1);
    QCOMPARE(paintsFromPostedEvents(), 0);
}

void PaintCycleTest::errnoIsClearedOnEveryPaint_data()
{
    addRenderingAndPanelRows();
}

void PaintCycleTest::errnoIsClearedOnEveryPaint()
{
    QFETCH(bool, rendering);
    if (rendering)
        bindAndStart();
    showWidget();
    int errnoSeenBySignal = -1;
    connect(m_widget, &DirectX11Widget::viewUpdated, this,
            [&errnoSeenBySignal] { errnoSeenBySignal = errno; });

    errno = EINVAL;
    m_widget->repaint();
    if (rendering)
        QCOMPARE(errnoSeenBySignal, 0);
    else
        QCOMPARE(errno, 0);
}

void PaintCycleTest::continuousUpdateTimer_data()
{
    QTest::addColumn<QList<bool>>("calls");
    QTest::addColumn<bool>("timerExpected");

    QTest::newRow("on") << QList<bool>{true} << true;
    QTest::newRow("on, on") << QList<bool>{true, true} << true;
    QTest::newRow("on, off") << QList<bool>{true, false} << false;
    QTest::newRow("off") << QList<bool>{false} << false;
    QTest::newRow("off, off") << QList<bool>{false, false} << false;
    QTest::newRow("on, off, on") << QList<bool>{true, false, true} << true;
}

void PaintCycleTest::continuousUpdateTimer()
{
    QFETCH(QList<bool>, calls);
    QFETCH(bool, timerExpected);
    bindAndStart();
    showWidget();

    QPointer<QTimer> firstTimer;
    for (bool enabled : calls) {
        m_widget->setContinuousUpdate(enabled);
        if (!firstTimer)
            firstTimer = updateTimerOf(m_widget);
    }

    QTimer *timer = updateTimerOf(m_widget);
    QCOMPARE(timer != nullptr, timerExpected);
    QCOMPARE(m_widget->findChildren<QTimer *>().size(), timerExpected ? 1 : 0);
    if (!timerExpected)
        return;
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), WidgetFacts::defaultUpdateIntervalMs);
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->timerType(), Qt::CoarseTimer);
    if (calls == QList<bool>{true, true})
        QCOMPARE(timer, firstTimer.data());
}

void PaintCycleTest::continuousUpdateRunsWhileRendering_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("runs");

    const QStringList rendering{"manager", "renderer=A"};
    QTest::newRow("nothing bound") << QStringList{} << false;
    QTest::newRow("rendering") << rendering << true;
    QTest::newRow("after shutdown") << rendering + QStringList{"shutdown"} << false;
    QTest::newRow("renderer unbound") << rendering + QStringList{"renderer=null"} << false;
    QTest::newRow("manager unbound") << rendering + QStringList{"manager=null"} << false;
    QTest::newRow("started without a renderer") << QStringList{"manager", "startup"} << false;
    QTest::newRow("started again after shutdown")
        << rendering + QStringList{"shutdown", "renderer=A"} << true;
    QTest::newRow("renderer before the manager, then StartUp")
        << QStringList{"renderer=A", "manager", "startup"} << true;
    QTest::newRow("manager replaced and back")
        << rendering + QStringList{"manager=M2", "manager"} << true;
    // Between destroy() and create() there is no window to render into.
    QTest::newRow("native window destroyed") << rendering + QStringList{"destroy"} << false;
    QTest::newRow("native window made again")
        << rendering + QStringList{"destroy", "create", "show"} << true;
}

// Continuous update repaints frames, not the panel: the panel does not
// change, so while nothing renders the timer rests and nothing is painted
// until Qt or the host asks.
void PaintCycleTest::continuousUpdateRunsWhileRendering()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, runs);
    showWidget();
    m_widget->setContinuousUpdate(true);
    m_driver->run(steps);
    QCOMPARE(updateTimerOf(m_widget)->isActive(), runs);

    // A window that the steps showed again (Qt 6.8 hides the widget at
    // destroy()) gets its first paint, which only switches painting on
    // screen, once it is exposed.
    if (m_widget->internalWinId() != 0)
        QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    paintsFromPostedEvents();
    log().clear();
    const int before = m_paints;
    if (runs) {
        QTRY_VERIFY(m_paints - before >= 5);
        QCOMPARE(renderCalls(), m_paints - before);
    } else {
        runEventLoopFor(50);
        QCOMPARE(m_paints, before);
    }

    m_widget->setContinuousUpdate(false);
    paintsFromPostedEvents();
    const int afterOff = m_paints;
    runEventLoopFor(50);
    QCOMPARE(m_paints, afterOff);
}

void PaintCycleTest::timerOutlivesShutdownAndDiesWithTheWidget()
{
    bindAndStart();
    showWidget();
    m_widget->setContinuousUpdate(true);
    QPointer<QTimer> timer = updateTimerOf(m_widget);
    QVERIFY(timer);

    m_widget->shutdown();
    QVERIFY(timer);
    QCOMPARE(updateTimerOf(m_widget), timer.data());
    m_driver->run(QStringLiteral("renderer=A"));
    QVERIFY(timer->isActive());

    m_driver.reset();
    QVERIFY(!timer);
}

void PaintCycleTest::updateIntervalChoosesTheTimersInterval_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("expected");

    const QString on = QStringLiteral("continuous=true");
    const QString off = QStringLiteral("continuous=false");
    QTest::newRow("default") << QStringList{on} << WidgetFacts::defaultUpdateIntervalMs;
    QTest::newRow("chosen before switching on") << QStringList{"interval=16", on} << 16;
    QTest::newRow("0 before switching on") << QStringList{"interval=0", on} << 0;
    QTest::newRow("changed while running") << QStringList{on, "interval=25"} << 25;
    QTest::newRow("back to 1 while running") << QStringList{"interval=0", on, "interval=1"} << 1;
    QTest::newRow("negative is ignored") << QStringList{"interval=7", on, "interval=-5"} << 7;
    QTest::newRow("kept when switched off and on") << QStringList{"interval=9", on, off, on} << 9;
}

void PaintCycleTest::updateIntervalChoosesTheTimersInterval()
{
    QFETCH(QStringList, steps);
    QFETCH(int, expected);
    bindAndStart();
    showWidget();

    m_driver->run(steps);
    // The driver expects the widget's warning for each negative interval.
    QStringList unexpected = m_messages->takeMessages();
    unexpected.removeAll(QString::fromLatin1(WidgetFacts::negativeIntervalWarning(-5)));
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));

    QCOMPARE(m_widget->updateInterval(), expected);
    const QTimer *timer = updateTimerOf(m_widget);
    QVERIFY(timer);
    QCOMPARE(timer->interval(), expected);
    QVERIFY(timer->isActive());
}

void PaintCycleTest::updateIntervalTakesEffectAtOnce()
{
    // A timer of a minute never becomes due during the test, one of 0 ms at
    // every round of the event loop; a round never waits.
    const int minute = 60 * 1000;
    const int rounds = 20;
    bindAndStart();
    showWidget();
    m_widget->setUpdateInterval(minute);
    m_widget->setContinuousUpdate(true);
    paintsFromPostedEvents();
    QCOMPARE(paintsFromEventLoopRounds(rounds), 0);

    log().clear();
    m_widget->setUpdateInterval(0);
    const int paints = paintsFromEventLoopRounds(rounds);
    QVERIFY2(paints >= rounds / 2, qPrintable(QString::number(paints)));
    QCOMPARE(renderCalls(), paints);

    m_widget->setUpdateInterval(minute);
    paintsFromEventLoopRounds(2);
    QCOMPARE(paintsFromEventLoopRounds(rounds), 0);

    m_widget->setUpdateInterval(0);
    QVERIFY(paintsFromEventLoopRounds(rounds) > 0);
    m_widget->setContinuousUpdate(false);
    QVERIFY(!updateTimerOf(m_widget));
    paintsFromEventLoopRounds(2);
    QCOMPARE(paintsFromEventLoopRounds(rounds), 0);
}

namespace {
// Where the widget sits and how it is taken out of sight and brought back.
enum class Concealment { Hidden, Minimised, ParentHidden, InMinimisedWindow, TabPageHidden };

// A widget of the test's own that renders with the driver's doubles while
// the guard lives, and is shut down, as a host does, before it goes.
class Rendering
{
public:
    Rendering(DirectX11Widget *widget, WidgetDriver &driver)
        : m_widget(widget)
    {
        widget->SetD3D11Manager(&driver.manager());
        widget->SetD3D11CallbackInterface(&driver.renderer(QStringLiteral("A")));
    }
    ~Rendering()
    {
        if (m_widget)
            m_widget->shutdown();
    }

private:
    QPointer<DirectX11Widget> m_widget;
};

// The window that holds the widget, made for a way of concealing it.
std::unique_ptr<QWidget> windowFor(Concealment how, DirectX11Widget **widget)
{
    switch (how) {
    case Concealment::Hidden:
    case Concealment::Minimised:
        *widget = new DirectX11Widget;
        return std::unique_ptr<QWidget>(*widget);
    case Concealment::ParentHidden:
    case Concealment::InMinimisedWindow: {
        std::unique_ptr<QWidget> window(new QWidget);
        *widget = new DirectX11Widget(window.get());
        return window;
    }
    case Concealment::TabPageHidden: {
        auto *tabs = new QTabWidget;
        auto *page = new QWidget;
        tabs->addTab(page, QStringLiteral("view"));
        tabs->addTab(new QWidget, QStringLiteral("other"));
        *widget = new DirectX11Widget(page);
        return std::unique_ptr<QWidget>(tabs);
    }
    }
    return nullptr;
}

void setConcealed(Concealment how, QWidget *window, DirectX11Widget *widget, bool concealed)
{
    switch (how) {
    case Concealment::Hidden: widget->setVisible(!concealed); break;
    case Concealment::ParentHidden: window->setVisible(!concealed); break;
    case Concealment::Minimised:
    case Concealment::InMinimisedWindow:
        window->setWindowState(concealed ? Qt::WindowMinimized : Qt::WindowNoState);
        break;
    case Concealment::TabPageHidden:
        static_cast<QTabWidget *>(window)->setCurrentIndex(concealed ? 1 : 0);
        break;
    }
}
} // namespace

Q_DECLARE_METATYPE(Concealment)

void PaintCycleTest::continuousUpdateRestsWhileUnseen_data()
{
    QTest::addColumn<Concealment>("how");
    QTest::addColumn<bool>("enabledWhileUnseen");
    QTest::addColumn<int>("interval");

    const int defaultInterval = WidgetFacts::defaultUpdateIntervalMs;
    QTest::newRow("hidden") << Concealment::Hidden << false << defaultInterval;
    QTest::newRow("minimised") << Concealment::Minimised << false << defaultInterval;
    QTest::newRow("parent hidden") << Concealment::ParentHidden << false << defaultInterval;
    QTest::newRow("in a minimised window")
        << Concealment::InMinimisedWindow << false << defaultInterval;
    QTest::newRow("on a hidden tab page") << Concealment::TabPageHidden << false << defaultInterval;
    QTest::newRow("hidden, enabled then") << Concealment::Hidden << true << defaultInterval;
    QTest::newRow("minimised, enabled then") << Concealment::Minimised << true << defaultInterval;
    QTest::newRow("on a hidden tab page, enabled then")
        << Concealment::TabPageHidden << true << defaultInterval;
    // A 0 ms timer would fire at every turn of the event loop.
    QTest::newRow("hidden, 0 ms") << Concealment::Hidden << false << 0;
    QTest::newRow("minimised, 0 ms") << Concealment::Minimised << false << 0;
    QTest::newRow("in a minimised window, 0 ms") << Concealment::InMinimisedWindow << false << 0;
    QTest::newRow("on a hidden tab page, enabled then, 0 ms")
        << Concealment::TabPageHidden << true << 0;
    QTest::newRow("parent hidden, 40 ms") << Concealment::ParentHidden << false << 40;
}

void PaintCycleTest::continuousUpdateRestsWhileUnseen()
{
    QFETCH(Concealment, how);
    QFETCH(bool, enabledWhileUnseen);
    QFETCH(int, interval);
    DirectX11Widget *widget = nullptr;
    const std::unique_ptr<QWidget> window = windowFor(how, &widget);
    const Rendering rendering(widget, *m_driver);
    widget->setUpdateInterval(interval);
    window->resize(320, 240);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (!enabledWhileUnseen)
        widget->setContinuousUpdate(true);

    setConcealed(how, window.get(), widget, true);
    if (enabledWhileUnseen)
        widget->setContinuousUpdate(true);
    auto *timer = updateTimerOf(widget);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    QSignalSpy firings(timer, &QTimer::timeout);
    runEventLoopFor(50);
    QCOMPARE(firings.count(), 0);

    setConcealed(how, window.get(), widget, false);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), interval);
    QTRY_VERIFY(firings.count() > 0);

    // A tab widget raises the page it shows, and the offscreen platform says
    // that it cannot raise a native window. Nothing else may be printed.
    const QStringList messages = m_messages->takeMessages();
    for (const QString &message : messages)
        QCOMPARE(message, QStringLiteral("This plugin does not support raise()"));
}

void PaintCycleTest::showEventToAWidgetLeftHidden()
{
    // Destroying the widget's own window hides the widget without hiding it
    // explicitly, so restoring the minimised window around it sends it a
    // show event although it stays hidden.
    QWidget window;
    auto *widget = new DirectX11Widget(&window);
    window.resize(320, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    widget->setContinuousUpdate(true);
    widget->windowHandle()->destroy();
    widget->windowHandle()->create();
    QVERIFY(!widget->isVisible());

    int shows = 0;
    widget->installEventFilter(new EventCounter(QEvent::Show, shows, widget));
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(shows, 1);
    QVERIFY(!widget->isVisible());
    QVERIFY(!updateTimerOf(widget)->isActive());
}

namespace {
// What happens to the view while its window stays minimised.
enum class WhileMinimised { PageShown, HiddenAndShown, ShownByExpose };
} // namespace

Q_DECLARE_METATYPE(WhileMinimised)

void PaintCycleTest::continuousUpdateRestsInAMinimisedWindow_data()
{
    QTest::addColumn<WhileMinimised>("what");
    QTest::newRow("the view's tab page shown") << WhileMinimised::PageShown;
    QTest::newRow("the view hidden and shown") << WhileMinimised::HiddenAndShown;
    // A window system may expose a window before it reports it restored: Qt
    // then shows the window's widgets at the expose, and at the restore sends
    // them nothing. The offscreen platform and X11 without a window manager
    // leave a minimised window exposed, so an expose event shows them; on
    // Windows a minimised window is not exposed and the event shows nothing.
    QTest::newRow("shown by an expose before the restore") << WhileMinimised::ShownByExpose;
}

void PaintCycleTest::continuousUpdateRestsInAMinimisedWindow()
{
    QFETCH(WhileMinimised, what);
    QTabWidget tabs;
    auto *page = new QWidget;
    tabs.addTab(page, QStringLiteral("view"));
    tabs.addTab(new QWidget, QStringLiteral("other"));
    auto *widget = new DirectX11Widget(page);
    const Rendering rendering(widget, *m_driver);
    tabs.resize(320, 240);
    tabs.setCurrentIndex(what == WhileMinimised::PageShown ? 1 : 0);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    widget->setContinuousUpdate(true);
    auto *timer = updateTimerOf(widget);
    QVERIFY(timer);
    QSignalSpy firings(timer, &QTimer::timeout);

    tabs.setWindowState(Qt::WindowMinimized);
    switch (what) {
    case WhileMinimised::PageShown: tabs.setCurrentIndex(0); break;
    case WhileMinimised::HiddenAndShown:
        widget->hide();
        widget->show();
        break;
    case WhileMinimised::ShownByExpose: {
        QExposeEvent expose(QRegion(tabs.rect()));
        QCoreApplication::sendEvent(tabs.windowHandle(), &expose);
        break;
    }
    }
    QVERIFY(widget->isVisible());
    QVERIFY(!timer->isActive());
    firings.clear();
    runEventLoopFor(50);
    QCOMPARE(firings.count(), 0);

    tabs.setWindowState(Qt::WindowNoState);
    QVERIFY(timer->isActive());
    QTRY_VERIFY(firings.count() > 0);

    const QStringList messages = m_messages->takeMessages();
    for (const QString &message : messages)
        QCOMPARE(message, QStringLiteral("This plugin does not support raise()"));
}

namespace {
// Logs where each paint event begins and ends, so that a log shows which
// calls happen inside one.
class PaintLoggingWidget : public DirectX11Widget
{
public:
    explicit PaintLoggingWidget(CallLog &log)
        : m_log(log)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        m_log.record(QStringLiteral("paintEvent begins"));
        DirectX11Widget::paintEvent(event);
        m_log.record(QStringLiteral("paintEvent ends"));
    }

private:
    CallLog &m_log;
};

// One firing of continuous update's timer, delivered at once, as the event
// loop delivers it when the timer is due.
void tickUpdateTimer(DirectX11Widget *widget)
{
    QTimer *timer = updateTimerOf(widget);
    QVERIFY(timer);
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// Qt's windows platform is the one where continuous update paints a
// rendering widget at once when its timer fires: there a posted paint costs
// the event loop a second round a frame, and the message queue tells
// whether input waits. Elsewhere the paint is posted.
bool ticksPaintAtOnce()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

// Rounds of the event loop that deliver what is queued, posted events and
// the window system's input alike, without waiting.
void processQueuedEvents()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}
} // namespace

void PaintCycleTest::continuousFramesComeFromPaintEvents_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("default interval") << WidgetFacts::defaultUpdateIntervalMs;
    QTest::newRow("0 ms") << 0;
}

// Whichever way continuous update asks for the next paint, each frame is
// one RenderWindow and its viewUpdated inside a paint event.
void PaintCycleTest::continuousFramesComeFromPaintEvents()
{
    QFETCH(int, interval);
    CallLog log;
    RecordingManager manager(log);
    RecordingRenderer renderer(log, QStringLiteral("A"));
    PaintLoggingWidget widget(log);
    log.nameWindow(widget.winId(), QStringLiteral("win"));
    connect(&widget, &DirectX11Widget::viewUpdated, this,
            [&log] { log.record(QStringLiteral("viewUpdated")); });
    widget.SetD3D11Manager(&manager);
    widget.SetD3D11CallbackInterface(&renderer);
    widget.resize(320, 240);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    deliverPostedEvents();
    widget.setUpdateInterval(interval);
    widget.setContinuousUpdate(true);
    log.clear();

    QTRY_VERIFY(log.calls().count(QStringLiteral("viewUpdated")) >= 20);
    widget.setContinuousUpdate(false);
    deliverPostedEvents();
    const QStringList frame{"paintEvent begins", "manager.RenderWindow(win)", "viewUpdated",
                            "paintEvent ends"};
    const QStringList calls = log.takeCalls();
    QCOMPARE(calls.size() % frame.size(), 0);
    for (int at = 0; at < calls.size(); at += frame.size())
        QCOMPARE(calls.mid(at, frame.size()), frame);
    widget.shutdown();
}

void PaintCycleTest::aTickPaintsAtOnceOnlyWhileRenderingOnScreen_data()
{
    QTest::addColumn<QString>("state");
    // Whether the tick paints before it returns, and the frames that it
    // brings in all.
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<int>("frames");

    QTest::newRow("rendering") << "rendering" << ticksPaintAtOnce() << 1;
    QTest::newRow("panel") << "panel" << false << 0;
    QTest::newRow("started without a renderer") << "no renderer" << false << 0;
    // The paint that switches painting on screen back on goes through Qt's
    // backing store, as the panel does; the frame comes with the next.
    QTest::newRow("renderer just bound") << "just bound" << false << 1;
}

void PaintCycleTest::aTickPaintsAtOnceOnlyWhileRenderingOnScreen()
{
    QFETCH(QString, state);
    QFETCH(bool, atOnce);
    QFETCH(int, frames);
    m_driver->run(QStringLiteral("manager"));
    if (state == QLatin1String("rendering"))
        m_driver->run(QStringLiteral("renderer=A"));
    else if (state == QLatin1String("no renderer"))
        m_driver->run(QStringLiteral("startup"));
    showWidget();
    m_widget->setUpdateInterval(UpdateIntervalNeverDueMs);
    m_widget->setContinuousUpdate(true);
    // A first tick takes in whatever the window system had to say since
    // the widget was shown, so that no input waits at the second.
    tickUpdateTimer(m_widget);
    deliverPostedEvents();
    // Bound while the panel shows; the tick comes before the paint that
    // the binding asks for.
    if (state == QLatin1String("just bound"))
        m_driver->run(QStringLiteral("renderer=A"));
    log().clear();
    const int before = m_paints;

    tickUpdateTimer(m_widget);
    QCOMPARE(m_paints - before, atOnce ? 1 : 0);
    deliverPostedEvents();
    QCOMPARE(renderCalls(), frames);
}

void PaintCycleTest::hostUpdateBeforeATickGivesNoExtraFrame_data()
{
    // What the host asks for before the tick, still waiting when the timer
    // fires.
    QTest::addColumn<QString>("request");
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("update()") << "update";
    QTest::newRow("update() of a part") << "part";
    QTest::newRow("update() twice") << "twice";
}

void PaintCycleTest::hostUpdateBeforeATickGivesNoExtraFrame()
{
    QFETCH(QString, request);
    bindAndStart();
    showWidget();
    m_widget->setUpdateInterval(UpdateIntervalNeverDueMs);
    m_widget->setContinuousUpdate(true);
    deliverPostedEvents();

    for (int tick = 0; tick < 3; ++tick) {
        log().clear();
        if (request == QLatin1String("update") || request == QLatin1String("twice"))
            m_widget->update();
        if (request == QLatin1String("part") || request == QLatin1String("twice"))
            m_widget->update(QRect(10, 10, 40, 30));
        tickUpdateTimer(m_widget);
        deliverPostedEvents();
        QCOMPARE(log().takeCalls(), (QStringList{"manager.RenderWindow(win)", "viewUpdated"}));
    }
}

void PaintCycleTest::queuedInputComesBeforeTheNextFrame_data()
{
    // Ticks that the test delivers among the posted events, as the event
    // loop delivers a due timer's, or the timer running freely.
    QTest::addColumn<int>("interval");
    QTest::newRow("one tick at a time") << UpdateIntervalNeverDueMs;
    QTest::newRow("default interval") << WidgetFacts::defaultUpdateIntervalMs;
    QTest::newRow("0 ms") << 0;
}

// Input that waits when the timer fires reaches the input handler before
// the manager renders the frame that the firing asks for, so that the frame
// can show it.
void PaintCycleTest::queuedInputComesBeforeTheNextFrame()
{
    QFETCH(int, interval);
    m_driver->run(QStringLiteral("input=input"));
    bindAndStart();
    showWidget(QSize(320, 240));
    m_widget->setUpdateInterval(interval);
    m_widget->setContinuousUpdate(true);
    // The pointer comes over the widget first, so that each move below
    // goes somewhere new.
    queueMouseMove(m_widget, QPoint(10, 10));
    processQueuedEvents();
    log().clear();

    // A firing of the timer finds a move queued, to a position of its own,
    // before the widget asks for the next paint; the next move waits for a
    // frame after that.
    const int moves = 10;
    int queued = 0;
    int frames = 0;
    int framesWhenQueued = -1;
    connect(m_widget, &DirectX11Widget::viewUpdated, this, [&frames] { ++frames; });
    QTimer *timer = updateTimerOf(m_widget);
    EventFilter queueInput(QEvent::Timer, [&] {
        if (queued < moves && frames > framesWhenQueued) {
            queueMouseMove(m_widget, QPoint(20 + 10 * queued, 30));
            log().record(QStringLiteral("queued %1").arg(queued++));
            framesWhenQueued = frames;
        }
    });
    timer->installEventFilter(&queueInput);
    if (interval == UpdateIntervalNeverDueMs) {
        for (int tick = 0; tick < moves; ++tick) {
            QMetaObject::invokeMethod(
                m_widget, [this] { tickUpdateTimer(m_widget); }, Qt::QueuedConnection);
            processQueuedEvents();
        }
    } else {
        QTRY_VERIFY(queued == moves && frames > framesWhenQueued);
    }
    timer->removeEventFilter(&queueInput);
    m_widget->setContinuousUpdate(false);
    processQueuedEvents();

    // Each queued move reaches the handler, before the next frame.
    const QStringList calls = log().takeCalls();
    QString awaited;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("queued ")))
            awaited = QStringLiteral("input.MouseMove(%1, 30)").arg(20 + 10 * call.mid(7).toInt());
        else if (call == awaited)
            awaited.clear();
        else if (call == QLatin1String("manager.RenderWindow(win)"))
            QVERIFY2(awaited.isEmpty(), qPrintable(calls.join(QLatin1Char('\n'))));
    }
    QCOMPARE(queued, moves);
    QVERIFY2(awaited.isEmpty(), qPrintable(calls.join(QLatin1Char('\n'))));
}

// Input that the event loop has taken in, and Qt delivers after the posted
// events of the round, comes before the next frame of every continuous view,
// whichever view's timer fires first: each view's frames follow the input
// taken in since its own last frame.
void PaintCycleTest::inputTakenInComesBeforeEveryViewsNextFrame()
{
    m_driver->run(QStringLiteral("input=input"));
    bindAndStart();
    showWidget(QSize(320, 240));
    DirectX11Widget other;
    const Rendering otherRendering(&other, *m_driver);
    other.setGeometry(m_widget->geometry().translated(m_widget->width() + 20, 0));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    for (DirectX11Widget *view : {static_cast<DirectX11Widget *>(m_widget), &other}) {
        view->setUpdateInterval(UpdateIntervalNeverDueMs);
        view->setContinuousUpdate(true);
    }
    queueMouseMove(m_widget, QPoint(10, 10));
    processQueuedEvents();
    tickUpdateTimer(&other);
    tickUpdateTimer(m_widget);
    processQueuedEvents();
    log().clear();

    postWhenNextInputIsTakenIn([this, &other] {
        tickUpdateTimer(&other);
        tickUpdateTimer(m_widget);
    });
    queueMouseMove(m_widget, QPoint(40, 30));
    processQueuedEvents();

    const QStringList calls = log().takeCalls();
    const int move = calls.indexOf(QStringLiteral("input.MouseMove(40, 30)"));
    const int frame = calls.indexOf(CallSequences::render("manager", "win"));
    QVERIFY2(move >= 0 && frame > move, qPrintable(calls.join(QLatin1Char('\n'))));
}

QTEST_MAIN(PaintCycleTest)
#include "tst_paintcycle.moc"
