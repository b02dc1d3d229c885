#include "support/EventLoop.h"
#include "support/MessageRecorder.h"
#include "support/ScreenAgent.h"
#include "support/ScreenImage.h"
#include "support/SolidRenderer.h"

#include <DirectX11Widget.h>
#include <direct3d11/Direct3D11Manager.h>
#include <direct3d11/Direct3D11Renderer.h>
#include <scene/PetalRenderer.h>
#include <scene/SceneControls.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qmainwindow.h>

#include <functional>
#include <memory>

using ScreenImage::describe;
using ScreenImage::isFilledWith;
using ScreenImage::showsPanel;

namespace {
// A CPU renderer whose colour the test changes while it renders.
class ColourRenderer : public CpuFrameRenderer
{
public:
    QColor colour = Qt::darkCyan;
    QImage renderFrame(qint32, const QSize &size) override
    {
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(colour);
        return frame;
    }
    void ReleaseView(qint32) override {}
};

// A GPU renderer that clears the target to its colour, and while failing
// returns E_FAIL after clearing: a manager that presented the failed frame
// would show the failing colour.
class ClearRenderer : public Direct3D11Renderer
{
public:
    QColor colour = Qt::darkGreen;
    QColor failingColour = Qt::red;
    bool failing = false;

    HRESULT drawFrame(qint32, const Direct3D11Frame &frame) override
    {
        const QColor fill = failing ? failingColour : colour;
        const float rgba[4] = {float(fill.redF()), float(fill.greenF()), float(fill.blueF()), 1};
        frame.context->ClearRenderTargetView(frame.renderTarget, rgba);
        return failing ? E_FAIL : S_OK;
    }
    void ReleaseView(qint32) override {}
};
} // namespace

// What only the Direct3D 11 manager has, with the widget on Qt's windows
// platform, as the X server under Wine shows it (read from the Linux side
// through the screen agent): the GPU renderer's frames, for a top-level
// widget and for the central widget of a QMainWindow (a native child
// window), recovery from a lost device, and failing calls and frames. The
// scenarios every platform shares are tst_screen's.
class Direct3D11ScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gpuFramesAreWhatTheBackBufferHeld_data();
    void gpuFramesAreWhatTheBackBufferHeld();
    void gpuFramesFollowTimeAndInput();
    void lostDeviceIsMadeAgain_data();
    void lostDeviceIsMadeAgain();
    void failingCallIsReportedOnce();
    void failedFrameLeavesTheLastOneOnScreen();

private:
    bool showWidget(bool asChild);
    void startRendering(tavrin::dx11::Direct3D11CallbackInterface *renderer);
    QImage shotOfWidget() const { return ScreenAgent::grabWidget(m_widget); }
    QImage lastFrame() const;
    bool waitForFrames(int count);

    std::unique_ptr<MessageRecorder> m_messages;
    SceneControls m_controls;
    std::unique_ptr<Direct3D11Manager> m_manager;
    std::unique_ptr<PetalRenderer> m_petals;
    // Renderers outlive the window: a failing check returns before cleanup().
    SolidRenderer m_solid{QColor(200, 30, 160)};
    ColourRenderer m_colours;
    ClearRenderer m_clear;
    std::unique_ptr<QWidget> m_window;
    DirectX11Widget *m_widget = nullptr;
};

namespace {
const QColor solidColour(200, 30, 160);
} // namespace

void Direct3D11ScreenTest::initTestCase()
{
    SKIP_UNLESS_SCREEN_AGENT("reads the X server's screen");
}

void Direct3D11ScreenTest::init()
{
    m_messages.reset(new MessageRecorder);
    m_controls = SceneControls();
    m_colours.colour = Qt::darkCyan;
    m_manager.reset(new Direct3D11Manager);
    m_petals.reset(new PetalRenderer(m_controls));
}

void Direct3D11ScreenTest::cleanup()
{
    if (m_widget)
        m_widget->shutdown();
    m_window.reset();
    m_widget = nullptr;
    m_petals.reset();
    m_manager.reset();
    const QStringList messages = m_messages->takeMessages();
    m_messages.reset();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

// Shows the widget, top-level or as a QMainWindow's central widget; true
// once the panel is on screen, where every case starts.
bool Direct3D11ScreenTest::showWidget(bool asChild)
{
    if (asChild) {
        auto *window = new QMainWindow;
        m_window.reset(window);
        m_widget = new DirectX11Widget;
        window->setCentralWidget(m_widget);
        window->setGeometry(100, 100, 360, 240);
    } else {
        m_widget = new DirectX11Widget;
        m_window.reset(m_widget);
        m_widget->setGeometry(100, 100, 320, 200);
    }
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get())
           && QTest::qWaitFor([this] { return showsPanel(shotOfWidget()); }, 10000);
}

void Direct3D11ScreenTest::startRendering(tavrin::dx11::Direct3D11CallbackInterface *renderer)
{
    m_widget->SetD3D11Manager(m_manager.get());
    m_widget->SetD3D11CallbackInterface(renderer);
    m_widget->setContinuousUpdate(true);
}

QImage Direct3D11ScreenTest::lastFrame() const
{
    return m_manager->lastFrame(m_widget->winId());
}

// Waits until the manager has presented that many more frames: frames, not
// time, tell how long a scene has stood still.
bool Direct3D11ScreenTest::waitForFrames(int count)
{
    const quint64 target = m_manager->framesPresented() + quint64(count);
    return QTest::qWaitFor([this, target] { return m_manager->framesPresented() >= target; });
}

void Direct3D11ScreenTest::gpuFramesAreWhatTheBackBufferHeld_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::newRow("top-level") << false;
    QTest::newRow("QMainWindow's central widget") << true;
}

// The GPU renderer's frames, paused so that every frame is the same: the
// screen shows what the back buffer held; shutdown() releases the view and
// the swap chain.
void Direct3D11ScreenTest::gpuFramesAreWhatTheBackBufferHeld()
{
    QFETCH(bool, asChild);
    QVERIFY2(showWidget(asChild), qPrintable(describe(shotOfWidget())));
    m_controls.paused = true;
    m_manager->setKeepLastFrames(true);
    startRendering(m_petals.get());
    QTRY_VERIFY2(!lastFrame().isNull() && shotOfWidget() == lastFrame(),
                 qPrintable(describe(shotOfWidget()) + QStringLiteral(" against ")
                            + describe(lastFrame())));
    QVERIFY(!isFilledWith(lastFrame(), solidColour));
    QCOMPARE(m_manager->swapChainSize(m_widget->winId()), m_widget->size());
    QCOMPARE(m_petals->viewCount(), 1);

    m_widget->shutdown();
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));
    QCOMPARE(m_petals->viewCount(), 0);
    QVERIFY(!m_manager->isAttached(m_widget->winId()));
    QVERIFY(m_manager->swapChainSize(m_widget->winId()).isEmpty());
}

void Direct3D11ScreenTest::gpuFramesFollowTimeAndInput()
{
    QVERIFY2(showWidget(false), qPrintable(describe(shotOfWidget())));
    m_manager->setKeepLastFrames(true);
    startRendering(m_petals.get());
    QTRY_VERIFY(!lastFrame().isNull());

    // Time moves the scene.
    const QImage early = lastFrame();
    QTRY_VERIFY(lastFrame() != early);

    // Paused, it stands still, and each input changes it. The frame drawn
    // when the pause came may still move; the ones after it may not.
    m_controls.paused = true;
    QVERIFY(waitForFrames(2));
    const QImage still = lastFrame();
    QVERIFY(waitForFrames(10));
    QCOMPARE(lastFrame(), still);
    struct Change
    {
        const char *what;
        std::function<void(SceneControls &)> apply;
    };
    const Change changes[] = {
        {"palette", [](SceneControls &controls) { ++controls.palette; }},
        {"zoom", [](SceneControls &controls) { controls.zoom *= 1.5; }},
        {"pan", [](SceneControls &controls) { controls.pan += QPointF(40, -25); }},
    };
    for (const Change &change : changes) {
        const QImage previous = lastFrame();
        change.apply(m_controls);
        QTRY_VERIFY2(lastFrame() != previous, change.what);
        QTRY_VERIFY2(shotOfWidget() == lastFrame(), change.what);
    }
}

void Direct3D11ScreenTest::lostDeviceIsMadeAgain_data()
{
    QTest::addColumn<bool>("gpu");
    QTest::addColumn<qint64>("reason");
    QTest::addColumn<QString>("reasonName");
    QTest::newRow("CPU frames, device removed")
        << false << qint64(DXGI_ERROR_DEVICE_REMOVED) << "0x887A0005 (DXGI_ERROR_DEVICE_REMOVED)";
    QTest::newRow("CPU frames, device reset")
        << false << qint64(DXGI_ERROR_DEVICE_RESET) << "0x887A0007 (DXGI_ERROR_DEVICE_RESET)";
    QTest::newRow("GPU frames, device removed")
        << true << qint64(DXGI_ERROR_DEVICE_REMOVED) << "0x887A0005 (DXGI_ERROR_DEVICE_REMOVED)";
}

void Direct3D11ScreenTest::lostDeviceIsMadeAgain()
{
    QFETCH(bool, gpu);
    QFETCH(qint64, reason);
    QFETCH(QString, reasonName);
    QVERIFY2(showWidget(true), qPrintable(describe(shotOfWidget())));
    ColourRenderer &colours = m_colours;
    m_controls.paused = true;
    m_manager->setKeepLastFrames(true);
    startRendering(gpu ? static_cast<tavrin::dx11::Direct3D11CallbackInterface *>(m_petals.get())
                       : &colours);
    QTRY_VERIFY(m_manager->framesPresented() > 0);
    // From here on only the test asks for frames, one at a time: the paints
    // already asked for are delivered first.
    m_widget->setContinuousUpdate(false);
    deliverPostedEvents();
    const WId window = m_widget->winId();
    const quint64 generation = m_manager->deviceGeneration();
    const int creations = m_petals->resourceCreations();

    for (int loss = 1; loss <= 2; ++loss) {
        // A frame the new device draws looks different from the last one.
        if (gpu)
            ++m_controls.palette;
        else
            colours.colour = loss == 1 ? QColor(Qt::darkYellow) : QColor(Qt::darkMagenta);
        const quint64 presented = m_manager->framesPresented();
        m_manager->simulateDeviceLoss(HRESULT(reason));
        m_manager->RenderWindow(window);

        // The one call made the device again and presented the frame with it.
        QCOMPARE(m_manager->deviceGeneration(), generation + quint64(loss));
        QCOMPARE(m_manager->framesPresented(), presented + 1);
        QCOMPARE(m_petals->resourceCreations(), gpu ? creations + loss : creations);
        // The present that failed is reported the first time only; every
        // loss says that the device is made again.
        const QStringList messages = m_messages->takeMessages();
        const QStringList presentFailures = messages.filter(QStringLiteral("Present failed"));
        QCOMPARE(presentFailures.size(), loss == 1 ? 1 : 0);
        if (loss == 1)
            QVERIFY2(presentFailures.first().contains(reasonName),
                     qPrintable(presentFailures.first()));
        QCOMPARE(messages.filter(QStringLiteral("the device was lost")).size(), 1);

        // That frame, from the new device's swap chain, is on screen.
        if (gpu)
            QTRY_VERIFY2(shotOfWidget() == lastFrame(), qPrintable(describe(shotOfWidget())));
        else
            QTRY_VERIFY2(isFilledWith(shotOfWidget(), colours.colour),
                         qPrintable(describe(shotOfWidget())));
    }
    QCOMPARE(m_petals->viewCount(), gpu ? 1 : 0);
}

void Direct3D11ScreenTest::failingCallIsReportedOnce()
{
    // The handle of a window that no longer exists.
    WId gone = 0;
    {
        QWidget window;
        gone = window.winId();
    }
    m_manager->AttachWindow(gone);
    m_manager->SetWindowRenderer(gone, &m_solid, -1);
    for (int frame = 0; frame < 3; ++frame)
        m_manager->RenderWindow(gone);
    const QStringList messages = m_messages->takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(
        messages.first().contains(QStringLiteral(
            "GetClientRect failed: 0x80070578 (HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE))")),
        qPrintable(messages.first()));
    QCOMPARE(m_manager->framesPresented(), quint64(0));
    m_manager->DetachWindow(gone);
}

void Direct3D11ScreenTest::failedFrameLeavesTheLastOneOnScreen()
{
    QVERIFY2(showWidget(true), qPrintable(describe(shotOfWidget())));
    m_clear.failing = false;
    startRendering(&m_clear);
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), m_clear.colour), qPrintable(describe(shotOfWidget())));

    const quint64 presented = m_manager->framesPresented();
    int paints = 0;
    connect(m_widget, &DirectX11Widget::viewUpdated, this, [&paints] { ++paints; });
    m_clear.failing = true;
    QTRY_VERIFY(paints >= 20);
    // None of the failed frames was presented: the last good one stays.
    QCOMPARE(m_manager->framesPresented(), presented);
    QVERIFY2(isFilledWith(shotOfWidget(), m_clear.colour), qPrintable(describe(shotOfWidget())));
    // Reported once, however many frames failed.
    const QStringList messages = m_messages->takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(
                 QStringLiteral("Direct3D11Renderer::drawFrame failed: 0x80004005 (E_FAIL)")),
             qPrintable(messages.first()));

    m_clear.failing = false;
    QTRY_VERIFY(m_manager->framesPresented() > presented);
}

QTEST_MAIN(Direct3D11ScreenTest)
#include "tst_direct3d11screen.moc"
