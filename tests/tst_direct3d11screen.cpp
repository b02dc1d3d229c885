#include "support/GridRenderer.h"
#include "support/MessageRecorder.h"
#include "support/ScreenAgent.h"
#include "support/ScreenImage.h"
#include "support/SolidRenderer.h"
#include "support/WidgetPicture.h"

#include <DirectX11Widget.h>
#include <direct3d11/Direct3D11Manager.h>
#include <direct3d11/Direct3D11Renderer.h>
#include <scene/PetalRenderer.h>
#include <scene/SceneControls.h>

#include <QtGui/qwindow.h>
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

// The Direct3D 11 manager with the widget on Qt's windows platform, as the
// X server under Wine shows it (read from the Linux side through the
// screen agent): the panel, the frames of a CPU and of the GPU renderer, the
// panel again after shutdown, frames at the window's new size after a
// resize, and recovery from a lost device; for a top-level widget and for
// the central widget of a QMainWindow (a native child window).
class Direct3D11ScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelThenFramesThenPanel_data();
    void panelThenFramesThenPanel();
    void resizeGivesFramesAtTheNewClientSize_data();
    void resizeGivesFramesAtTheNewClientSize();
    void gpuFramesFollowTimeAndInput();
    void lostDeviceIsMadeAgain_data();
    void lostDeviceIsMadeAgain();
    void failingCallIsReportedOnce();
    void failedFrameLeavesTheLastOneOnScreen();
    void picturesShowWhatTheScreenShows_data();
    void picturesShowWhatTheScreenShows();
    void windowFlagsChangesKeepTheFrame_data();
    void windowFlagsChangesKeepTheFrame();

private:
    bool showWidget(bool asChild);
    void startRendering(tavrin::dx11::Direct3D11CallbackInterface *renderer);
    QImage shotOfWidget() const { return ScreenAgent::grabWidget(m_widget); }
    QImage lastFrame() const;

    std::unique_ptr<MessageRecorder> m_messages;
    SceneControls m_controls;
    std::unique_ptr<Direct3D11Manager> m_manager;
    std::unique_ptr<PetalRenderer> m_petals;
    // Renderers outlive the window: a failing check returns before cleanup().
    SolidRenderer m_solid{QColor(200, 30, 160)};
    GridRenderer m_grid;
    ColourRenderer m_colours;
    ClearRenderer m_clear;
    std::unique_ptr<QWidget> m_window;
    DirectX11Widget *m_widget = nullptr;
};

namespace {
const QColor solidColour(200, 30, 160);

// The grid at the frame's own size: border on the last column and row,
// one-pixel lines every lineSpacing pixels.
bool showsGrid(const QImage &shot)
{
    if (shot.isNull())
        return false;
    const int middle = shot.height() / 2;
    const QColor line = GridRenderer::line();
    const QColor background = GridRenderer::background();
    if (shot.pixelColor(0, 0) != line || shot.pixelColor(shot.width() - 1, middle) != line
        || shot.pixelColor(shot.width() / 2, shot.height() - 1) != line
        || shot.pixelColor(shot.width() - 2, middle) != background)
        return false;
    for (int x = GridRenderer::lineSpacing; x < shot.width() - 2; x += GridRenderer::lineSpacing) {
        if (shot.pixelColor(x, middle) != line || shot.pixelColor(x - 1, middle) != background
            || shot.pixelColor(x + 1, middle) != background)
            return false;
    }
    return true;
}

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

void Direct3D11ScreenTest::panelThenFramesThenPanel_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::newRow("top-level") << false;
    QTest::newRow("QMainWindow's central widget") << true;
}

void Direct3D11ScreenTest::panelThenFramesThenPanel()
{
    QFETCH(bool, asChild);
    QVERIFY2(showWidget(asChild), qPrintable(describe(shotOfWidget())));

    // A CPU renderer's frames, uploaded into the back buffer.
    startRendering(&m_solid);
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), solidColour), qPrintable(describe(shotOfWidget())));
    QCOMPARE(m_manager->swapChainSize(m_widget->winId()), m_widget->size());

    // The GPU renderer's, paused so that every frame is the same: the
    // screen shows what the back buffer held.
    m_controls.paused = true;
    m_manager->setKeepLastFrames(true);
    m_widget->SetD3D11CallbackInterface(m_petals.get());
    QTRY_VERIFY2(!lastFrame().isNull() && shotOfWidget() == lastFrame(),
                 qPrintable(describe(shotOfWidget()) + QStringLiteral(" against ")
                            + describe(lastFrame())));
    QVERIFY(!isFilledWith(lastFrame(), solidColour));
    QCOMPARE(m_petals->viewCount(), 1);

    m_widget->shutdown();
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));
    QCOMPARE(m_petals->viewCount(), 0);
    QVERIFY(!m_manager->isAttached(m_widget->winId()));
    QVERIFY(m_manager->swapChainSize(m_widget->winId()).isEmpty());
}

void Direct3D11ScreenTest::resizeGivesFramesAtTheNewClientSize_data()
{
    panelThenFramesThenPanel_data();
}

void Direct3D11ScreenTest::resizeGivesFramesAtTheNewClientSize()
{
    QFETCH(bool, asChild);
    QVERIFY2(showWidget(asChild), qPrintable(describe(shotOfWidget())));
    startRendering(&m_grid);
    QTRY_VERIFY2(showsGrid(shotOfWidget()), qPrintable(describe(shotOfWidget())));
    const QSize before = m_widget->size();

    m_window->resize(m_window->size() + QSize(133, 71));
    QTRY_VERIFY(m_widget->size() != before);
    QTRY_COMPARE(m_manager->swapChainSize(m_widget->winId()), m_widget->size());
    QTRY_VERIFY2(showsGrid(shotOfWidget()), qPrintable(describe(shotOfWidget())));

    m_window->resize(m_window->size() - QSize(200, 90));
    QTRY_COMPARE(m_manager->swapChainSize(m_widget->winId()), m_widget->size());
    QTRY_VERIFY2(showsGrid(shotOfWidget()), qPrintable(describe(shotOfWidget())));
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

    // Paused, it stands still, and each input changes it.
    m_controls.paused = true;
    QTest::qWait(100);
    const QImage still = lastFrame();
    QTest::qWait(100);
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
    // From here on only the test asks for frames, one at a time.
    m_widget->setContinuousUpdate(false);
    QTest::qWait(50);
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

void Direct3D11ScreenTest::picturesShowWhatTheScreenShows_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<WidgetPicture::Kind>("how");
    for (const auto &picture : WidgetPicture::kinds()) {
        QTest::addRow("top-level, %s", picture.first) << false << picture.second;
        QTest::addRow("QMainWindow's central widget, %s", picture.first) << true << picture.second;
    }
}

// A grab() or render() of a rendering widget shows the frame on screen and
// is no frame itself; of a stopped widget it shows the panel. Windows' GDI
// does not read a top-level window's flip-model frames (under Wine it gives
// the window as it was before them), the screen's picture of it does.
void Direct3D11ScreenTest::picturesShowWhatTheScreenShows()
{
    QFETCH(bool, asChild);
    QFETCH(WidgetPicture::Kind, how);
    QVERIFY2(showWidget(asChild), qPrintable(describe(shotOfWidget())));
    startRendering(&m_solid);
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), solidColour), qPrintable(describe(shotOfWidget())));
    int frames = 0;
    connect(m_widget, &DirectX11Widget::viewUpdated, this, [&frames] { ++frames; });
    const quint64 presented = m_manager->framesPresented();

    const QImage picture = WidgetPicture::take(m_widget, how);
    QCOMPARE(m_manager->framesPresented(), presented);
    QCOMPARE(frames, 0);
    QVERIFY2(isFilledWith(picture, solidColour), qPrintable(describe(picture)));

    m_widget->shutdown();
    QTRY_VERIFY2(showsPanel(shotOfWidget()), qPrintable(describe(shotOfWidget())));
    const QImage panel = WidgetPicture::take(m_widget, how);
    QVERIFY2(showsPanel(panel), qPrintable(describe(panel)));
}

void Direct3D11ScreenTest::windowFlagsChangesKeepTheFrame_data()
{
    panelThenFramesThenPanel_data();
}

// Qt's windows platform keeps its windows when these flags change (measured
// under Wine); the widget takes a new native window after each change all
// the same, and its frames go on. What the panel does after such a change
// is not checked here: under Wine, a QMainWindow's central widget whose
// window flags changed while continuous update was on shows the panel after
// shutdown() only at the next repaint(), with or without the widget's new
// window (update() brings no paint).
void Direct3D11ScreenTest::windowFlagsChangesKeepTheFrame()
{
    QFETCH(bool, asChild);
    QVERIFY2(showWidget(asChild), qPrintable(describe(shotOfWidget())));
    startRendering(&m_solid);
    QTRY_VERIFY2(isFilledWith(shotOfWidget(), solidColour), qPrintable(describe(shotOfWidget())));

    const Qt::WindowFlags original = m_window->windowFlags();
    const Qt::WindowFlags changes[] = {original | Qt::WindowStaysOnTopHint,
                                       original | Qt::FramelessWindowHint, Qt::Tool, original};
    const QColor colours[] = {QColor(40, 180, 90), solidColour};
    int step = 0;
    for (const Qt::WindowFlags flags : changes) {
        const QColor colour = colours[step++ % 2];
        m_solid.setColour(colour);
        m_window->setWindowFlags(flags);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY2(isFilledWith(shotOfWidget(), colour),
                     qPrintable(QStringLiteral("flags %1: ").arg(int(flags), 0, 16)
                                + describe(shotOfWidget())));
        QVERIFY(m_manager->isAttached(m_widget->windowHandle()->winId()));
    }
}

QTEST_MAIN(Direct3D11ScreenTest)
#include "tst_direct3d11screen.moc"
