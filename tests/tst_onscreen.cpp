#include "support/MessageRecorder.h"
#include "support/Platform.h"
#include "support/RecreatableWidget.h"
#include "support/ScreenImage.h"
#include "support/SolidRenderer.h"
#include "support/WidgetPicture.h"

#include <DirectX11Widget.h>
#include <cpu/CpuFrameManager.h>

#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

// What the X server really shows, on Qt's xcb platform under Xvfb: the
// fallback panel after the widget is shown, and the frames that a manager
// presents into the native window once a renderer is bound, for a top-level
// widget and for one inside a parent window.
class OnScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fallbackPanelIsShown_data();
    void fallbackPanelIsShown();
    void presentedFrameIsShown_data();
    void presentedFrameIsShown();
    void recreatedWindowShowsTheFrame_data();
    void recreatedWindowShowsTheFrame();
    void movedToAnotherScreenShowsTheFrame();
    void picturesShowWhatTheScreenShows_data();
    void picturesShowWhatTheScreenShows();
    void windowFlagsChangesKeepTheFrame_data();
    void windowFlagsChangesKeepTheFrame();

private:
    void showWidget(bool asChild);
    void expectNewFramesIn(WId oldWindow);
    QImage shotOfWidget() const;

    MessageRecorder *m_messages = nullptr;
    std::unique_ptr<CpuFrameManager> m_manager;
    std::unique_ptr<SolidRenderer> m_renderer;
    std::unique_ptr<QWidget> m_window;
    RecreatableWidget *m_widget = nullptr;
};

using ScreenImage::describe;
using ScreenImage::isFilledWith;
using ScreenImage::showsPanel;

namespace {
class RecreatableWindow : public QWidget
{
public:
    using QWidget::create;
    using QWidget::destroy;
};

const QColor frameColour(200, 30, 160);
const QColor laterFrameColour(40, 180, 90);

} // namespace

void OnScreenTest::initTestCase()
{
    SKIP_UNLESS_XCB();
}

void OnScreenTest::init()
{
    m_messages = new MessageRecorder;
    m_manager.reset(new CpuFrameManager);
    m_renderer.reset(new SolidRenderer(frameColour));
}

void OnScreenTest::cleanup()
{
    if (m_widget)
        m_widget->shutdown();
    m_window.reset();
    m_widget = nullptr;
    m_renderer.reset();
    m_manager.reset();
    const QStringList messages = m_messages->takeMessages();
    delete m_messages;
    m_messages = nullptr;
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void OnScreenTest::showWidget(bool asChild)
{
    if (asChild) {
        m_window.reset(new RecreatableWindow);
        m_window->setGeometry(100, 100, 500, 360);
        m_widget = new RecreatableWidget(m_window.get());
        m_widget->setGeometry(60, 40, 320, 200);
    } else {
        m_widget = new RecreatableWidget;
        m_window.reset(m_widget);
        m_widget->setGeometry(100, 100, 320, 200);
    }
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

QImage OnScreenTest::shotOfWidget() const
{
    const QPoint origin = m_widget->mapToGlobal(QPoint(0, 0));
    return m_widget->screen()
        ->grabWindow(0, origin.x(), origin.y(), m_widget->width(), m_widget->height())
        .toImage();
}

void OnScreenTest::fallbackPanelIsShown_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::newRow("top-level") << false;
    QTest::newRow("child") << true;
}

void OnScreenTest::fallbackPanelIsShown()
{
    QFETCH(bool, asChild);
    showWidget(asChild);
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));
}

void OnScreenTest::presentedFrameIsShown_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<bool>("continuous");
    QTest::newRow("top-level") << false << false;
    QTest::newRow("top-level, continuous update") << false << true;
    QTest::newRow("child") << true << false;
    QTest::newRow("child, continuous update") << true << true;
}

void OnScreenTest::presentedFrameIsShown()
{
    QFETCH(bool, asChild);
    QFETCH(bool, continuous);
    showWidget(asChild);
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));

    // Binding the renderer asks for the paint that shows the first frame.
    m_widget->SetD3D11Manager(m_manager.get());
    m_widget->SetD3D11CallbackInterface(m_renderer.get());
    m_widget->setContinuousUpdate(continuous);
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), frameColour), qPrintable(describe(shotOfWidget())));

    // Nothing that Qt flushes later paints over the frame.
    QTest::qWait(200);
    QVERIFY2(isFilledWith(shotOfWidget(), frameColour), qPrintable(describe(shotOfWidget())));
    QVERIFY(m_manager->framesPresented() > 0);

    // Stopping brings the panel back by itself too.
    m_widget->shutdown();
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));
}

void OnScreenTest::recreatedWindowShowsTheFrame_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<bool>("recreateItsWindow");
    QTest::newRow("top-level") << false << false;
    QTest::newRow("child") << true << false;
    QTest::newRow("the window holding the child") << true << true;
}

void OnScreenTest::recreatedWindowShowsTheFrame()
{
    QFETCH(bool, asChild);
    QFETCH(bool, recreateItsWindow);
    showWidget(asChild);
    m_widget->SetD3D11Manager(m_manager.get());
    m_widget->SetD3D11CallbackInterface(m_renderer.get());
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), frameColour), qPrintable(describe(shotOfWidget())));
    const WId oldWindow = m_widget->winId();

    if (recreateItsWindow) {
        auto *window = static_cast<RecreatableWindow *>(m_window.get());
        window->destroy();
        window->create();
    } else {
        m_widget->destroy();
        m_widget->create();
    }
    QVERIFY(m_widget->winId() != oldWindow);
    expectNewFramesIn(oldWindow);
}

// A window moved to another X screen, one that is not part of the same
// virtual desktop, is a new native window there.
void OnScreenTest::movedToAnotherScreenShowsTheFrame()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->virtualSiblings().contains(screens[1]))
        QSKIP("needs a second X screen, as the tst_onscreen_two_screens run has");
    showWidget(false);
    m_widget->SetD3D11Manager(m_manager.get());
    m_widget->SetD3D11CallbackInterface(m_renderer.get());
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), frameColour), qPrintable(describe(shotOfWidget())));
    const WId oldWindow = m_widget->winId();

    m_widget->windowHandle()->setScreen(screens[1]);
    QVERIFY(m_widget->winId() != oldWindow);
    QCOMPARE(m_widget->screen(), screens[1]);
    // Qt hides a window that it recreates on another screen, without marking
    // it hidden; Qt 6 then shows it again only after an explicit hide().
    m_widget->hide();
    m_widget->show();
    expectNewFramesIn(oldWindow);
}

void OnScreenTest::picturesShowWhatTheScreenShows_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<WidgetPicture::Kind>("how");
    for (const auto &picture : WidgetPicture::kinds()) {
        QTest::addRow("top-level, %s", picture.first) << false << picture.second;
        QTest::addRow("child, %s", picture.first) << true << picture.second;
    }
}

// A grab() or render() of a rendering widget shows the frame on screen and
// is no frame itself: the manager presents nothing for it and the widget
// announces none. Of a stopped widget it shows the panel.
void OnScreenTest::picturesShowWhatTheScreenShows()
{
    QFETCH(bool, asChild);
    QFETCH(WidgetPicture::Kind, how);
    showWidget(asChild);
    m_widget->SetD3D11Manager(m_manager.get());
    m_widget->SetD3D11CallbackInterface(m_renderer.get());
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), frameColour), qPrintable(describe(shotOfWidget())));
    QSignalSpy frames(m_widget, &DirectX11Widget::viewUpdated);
    const quint64 presented = m_manager->framesPresented();

    const QImage picture = WidgetPicture::take(m_widget, how);
    QVERIFY2(isFilledWith(picture, frameColour), qPrintable(describe(picture)));
    QCOMPARE(m_manager->framesPresented(), presented);
    QCOMPARE(frames.count(), 0);
    QVERIFY2(isFilledWith(shotOfWidget(), frameColour), qPrintable(describe(shotOfWidget())));

    m_widget->shutdown();
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));
    const QImage panel = WidgetPicture::take(m_widget, how);
    QVERIFY2(showsPanel(panel), qPrintable(describe(panel)));
}

void OnScreenTest::windowFlagsChangesKeepTheFrame_data()
{
    fallbackPanelIsShown_data();
}

// Qt replaces a top-level's X window when some of its window flags change
// (staying on top, and with it a frameless window here), and the X windows of
// native children die with the old one without a word to their widgets.
void OnScreenTest::windowFlagsChangesKeepTheFrame()
{
    QFETCH(bool, asChild);
    showWidget(asChild);
    m_widget->SetD3D11Manager(m_manager.get());
    m_widget->SetD3D11CallbackInterface(m_renderer.get());
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), frameColour), qPrintable(describe(shotOfWidget())));

    const Qt::WindowFlags original = m_window->windowFlags();
    const Qt::WindowFlags changes[] = {original | Qt::WindowStaysOnTopHint,
                                       original | Qt::FramelessWindowHint, Qt::Tool, original};
    const QColor colours[] = {laterFrameColour, frameColour};
    int step = 0;
    for (const Qt::WindowFlags flags : changes) {
        const QColor colour = colours[step++ % 2];
        m_renderer->setColour(colour);
        m_window->setWindowFlags(flags);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY2(isFilledWith(shotOfWidget(), colour),
                     qPrintable(QStringLiteral("flags %1: ").arg(int(flags), 0, 16)
                                + describe(shotOfWidget())));
        // Qt's record of a top-level's id (QWidget::winId()) keeps the old
        // window; its platform window has the live one.
        QVERIFY(m_manager->isAttached(m_widget->windowHandle()->winId()));
    }

    // The panel, painted by Qt, reaches the window too.
    m_widget->shutdown();
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));
}

// New frames, in a new colour so that pixels left over from the old window
// cannot pass, reach the widget's new window, and the manager has let go of
// the old one.
void OnScreenTest::expectNewFramesIn(WId oldWindow)
{
    m_renderer->setColour(laterFrameColour);
    m_widget->update();
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), laterFrameColour),
                 qPrintable(describe(shotOfWidget())));
    QVERIFY(m_manager->isAttached(m_widget->winId()));
    QVERIFY(!m_manager->isAttached(oldWindow));
}

QTEST_MAIN(OnScreenTest)
#include "tst_onscreen.moc"
