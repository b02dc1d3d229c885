#include "DirectX11Widget.h"

#include "TopLevelWatcher.h"

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qbackingstore.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>

#include <cerrno>

using tavrin::dx11::Direct3D11CallbackInterface;
using tavrin::dx11::Direct3D11ManagerInterface;

namespace {
// Passed to SetWindowRenderer: the widget never picks a view id itself.
constexpr qint32 NoViewId = -1;
constexpr int DefaultUpdateIntervalMs = 1;
// The chosen interval lives on the widget as a dynamic property, so that it
// outlasts the timer, which exists only while continuous update is on.
constexpr char UpdateIntervalProperty[] = "updateInterval";

// The fallback panel: grey over the whole widget, and the message in yellow
// with its baseline starting at the text origin.
constexpr QRgb PanelGrey = qRgba(125, 125, 125, 255);
constexpr QRgb PanelYellow = qRgba(255, 224, 0, 255);
constexpr QPoint PanelTextOrigin(16, 32);

QString panelMessage()
{
    return QStringLiteral("DirectX 11 is not supported on this hardware");
}

// Widget-local pixels, as Qt 5's QMouseEvent::x() and y() report them.
QPoint localPosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

// The delta along the wheel's dominant direction, the value that Qt 5's
// deprecated QWheelEvent::delta() reports.
qint32 dominantWheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
}

using ButtonOperation = void (HandleMouseInterface::*)(qint32 button, qint32 x, qint32 y);

void forwardButton(HandleMouseInterface *inputHandler, ButtonOperation operation,
                   const QMouseEvent *event)
{
    if (!inputHandler)
        return;
    const QPoint position = localPosition(event);
    (inputHandler->*operation)(event->button(), position.x(), position.y());
}

// The manager stops using the window: the renderer's view, when the manager
// knows one, is released first, then the window is detached. Without a
// window there is nothing the manager could know: no call names window 0.
void releaseWindow(Direct3D11ManagerInterface *manager, Direct3D11CallbackInterface *renderer,
                   WId window)
{
    if (!manager || window == 0)
        return;
    const qint32 viewId = manager->LookupViewId(window);
    if (renderer && viewId >= 0)
        renderer->ReleaseView(viewId);
    manager->DetachWindow(window);
}

// The manager renders the window with the renderer from now on.
void attachWindow(Direct3D11ManagerInterface *manager, Direct3D11CallbackInterface *renderer,
                  WId window)
{
    manager->AttachWindow(window);
    manager->SetWindowRenderer(window, renderer, NoViewId);
}

// The native window that exists now, or 0. While Qt reparents the widget it
// announces an id of 0 for a moment although the window lives on: the
// platform window tells the two apart.
WId liveNativeWindow(const QWidget *widget)
{
    const QWindow *window = widget->windowHandle();
    return window && window->handle() ? window->winId() : 0;
}

// Shown, on a shown page, in a window that is not minimised. Qt keeps the
// widgets of a minimised window visible, and shows a page of it (a tab
// switch, show()) although the window stays minimised.
bool canBeSeen(const QWidget *widget)
{
    return widget->isVisible() && !widget->window()->isMinimized();
}

// Whether a paint goes to the widget's window: on screen, where Qt
// redirects nothing, or into the backing store of its top-level window.
// grab() redirects it into a pixmap, render() into the device of a painter
// that it shares. (A widget made top-level and then put into a window keeps
// a backing store of its own that Qt no longer paints into.)
bool paintsItsWindow(const QPaintDevice *target, const QPainter *sharedPainter, QBackingStore *store)
{
    return !sharedPainter && (!target || (store && target == store->paintDevice()));
}

// What the screen shows of the widget now, or a null pixmap where it shows
// no frame of it: on Qt's offscreen and minimal platforms, whose screen is
// only what Qt painted, and while the widget cannot be seen. The screen's
// picture of the widget's area, not one of its native window: Windows' GDI
// reads a top-level window that a flip-model swap chain presents into as it
// was before the first frame (measured under Wine), the screen as it is.
QPixmap screenPicture(const QWidget *widget)
{
    const QString platform = QGuiApplication::platformName();
    const QWindow *window = widget->windowHandle();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")
        || !canBeSeen(widget) || !window || !window->isExposed())
        return QPixmap();
    QScreen *screen = widget->screen();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    return screen->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height());
}

// Continuous update repaints only what can be seen: the timer rests while the
// widget is hidden, on a hidden page or in a minimised window. The one place
// that starts it.
void runUpdateTimer(QTimer *timer, bool run)
{
    if (!timer)
        return;
    if (run)
        timer->start();
    else
        timer->stop();
}
} // namespace

DirectX11Widget::DirectX11Widget(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
    , m_nativeWindow(0)
    , m_renderedWidth(0)
    , m_renderedHeight(0)
    , m_pendingWidth(0)
    , m_pendingHeight(0)
    , m_started(false)
    , m_updateTimer(nullptr)
    , m_manager(nullptr)
    , m_renderer(nullptr)
    , m_inputHandler(nullptr)
{
    // Asking for the id makes Qt create the native window now.
    m_nativeWindow = winId();
    setWindowTitle(tr("DirectX 11"));
    setAttribute(Qt::WA_PaintOnScreen, true);
    setAttribute(Qt::WA_MouseTracking, true);
    setMouseTracking(true);
}

DirectX11Widget::~DirectX11Widget() = default;

// Every operation that starts or stops rendering, or changes the renderer,
// asks for a paint: the frame or the panel then shows without the host's
// help.
void DirectX11Widget::StartUp()
{
    if (m_started || !m_manager)
        return;
    // Without a native window (Qt took it away and has not given a new one)
    // a start only counts the widget started: event() attaches the next one.
    if (m_nativeWindow != 0)
        attachWindow(m_manager, m_renderer, m_nativeWindow);
    m_started = true;
    update();
}

void DirectX11Widget::shutdown()
{
    m_started = false;
    if (m_manager) {
        // Unbinding the renderer releases its view and detaches the window;
        // the window is then detached once more, also when no renderer was
        // bound. Managers are written to take a second detach of the same
        // window as harmless.
        SetD3D11CallbackInterface(nullptr);
        if (m_nativeWindow != 0)
            m_manager->DetachWindow(m_nativeWindow);
    }
    m_renderedHeight = 0;
    m_renderedWidth = 0;
    update();
}

// A started widget takes its window from the old manager to the new one.
// Without a new manager it stops, and stays stopped until the host starts it
// again; so a started widget always has a manager.
void DirectX11Widget::SetD3D11Manager(Direct3D11ManagerInterface *manager)
{
    if (!m_started || manager == m_manager) {
        m_manager = manager;
        return;
    }
    releaseWindow(m_manager, m_renderer, m_nativeWindow);
    m_manager = manager;
    m_started = manager != nullptr;
    if (m_started && m_nativeWindow != 0)
        attachWindow(m_manager, m_renderer, m_nativeWindow);
    update();
}

// A change of renderer detaches the window before it attaches it again, also
// when it was never attached: on the first binding the manager sees a detach
// before the attach. That is the order managers are written against; they
// take a detach of a window they do not know as harmless.
void DirectX11Widget::SetD3D11CallbackInterface(Direct3D11CallbackInterface *renderer)
{
    if (renderer != m_renderer) {
        releaseWindow(m_manager, m_renderer, m_nativeWindow);
        m_renderer = renderer;
        m_started = false;
        update();
    }
    if (m_nativeWindow != 0 && m_renderer && !m_started)
        StartUp();
}

void DirectX11Widget::SetHandleMouseInterface(HandleMouseInterface *inputHandler)
{
    m_inputHandler = inputHandler;
}

qint32 DirectX11Widget::GetViewId() const
{
    return m_manager && m_nativeWindow != 0 ? m_manager->LookupViewId(m_nativeWindow) : NoViewId;
}

void DirectX11Widget::setContinuousUpdate(bool enabled)
{
    if (enabled == (m_updateTimer != nullptr))
        return;
    if (enabled) {
        m_updateTimer = new QTimer(this);
        m_updateTimer->setInterval(updateInterval());
        connect(m_updateTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
        runUpdateTimer(m_updateTimer, canBeSeen(this));
    } else {
        delete m_updateTimer;
        m_updateTimer = nullptr;
    }
}

// QTimer::setInterval() restarts a running timer, so a change takes effect
// at once.
void DirectX11Widget::setUpdateInterval(int msec)
{
    if (msec < 0)
        return;
    setProperty(UpdateIntervalProperty, msec);
    if (m_updateTimer)
        m_updateTimer->setInterval(msec);
}

int DirectX11Widget::updateInterval() const
{
    bool ok = false;
    const int msec = property(UpdateIntervalProperty).toInt(&ok);
    return ok && msec >= 0 ? msec : DefaultUpdateIntervalMs;
}

// Qt destroys the native window and creates another when the host calls
// destroy() and create(), when the window moves to another screen, and on
// Windows when some window flags change. A started widget then gives the
// manager the new window in place of the old one. Between the two it has no
// window: it stays started, renders nothing, and attaches the next window.
// The new window is painted once Qt has finished creating it: inside this
// event Qt is still building what painting needs, so the request is posted.
//
// On X11 Qt replaces a top-level's native window when some of its window
// flags change, and says nothing: a top-level widget notices the new window
// once it has been shown (ShowToParent). A child's native window dies with
// the old top-level window, so the top-level's watcher has the widget give
// it up before and take a new one after, as destroy() and create() would. A
// widget made anew is hidden and shown again, so that Qt paints it again.
bool DirectX11Widget::event(QEvent *event)
{
    // The top-level window was minimised or restored.
    if (event->type() == TopLevelWatcher::windowStateChange()) {
        runUpdateTimer(m_updateTimer, canBeSeen(this));
    } else if (event->type() == TopLevelWatcher::nativeWindowEnds()) {
        destroy();
    } else if (event->type() == TopLevelWatcher::nativeWindowMayReturn()) {
        if (isVisible()) {
            hide();
            show();
        } else {
            create();
        }
    }
    if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::ShowToParent)
        && liveNativeWindow(this) != m_nativeWindow) {
        if (m_started)
            releaseWindow(m_manager, m_renderer, m_nativeWindow);
        m_nativeWindow = liveNativeWindow(this);
        if (m_nativeWindow != 0) {
            if (m_started)
                attachWindow(m_manager, m_renderer, m_nativeWindow);
            QMetaObject::invokeMethod(this, QOverload<>::of(&QWidget::update), Qt::QueuedConnection);
        }
    }
    return QWidget::event(event);
}

QPaintEngine *DirectX11Widget::paintEngine() const
{
    return nullptr;
}

// grab() and render() paint the widget into a picture of it. That is not a
// frame: it shows what the screen shows of the widget, or the panel.
void DirectX11Widget::paintEvent(QPaintEvent *)
{
    errno = 0;
    const bool rendering = m_started && m_renderer;
    if (!paintsItsWindow(redirected(nullptr), sharedPainter(), window()->backingStore())) {
        const QPixmap shown = rendering ? screenPicture(this) : QPixmap();
        if (shown.isNull())
            paintFallbackPanel();
        else
            QPainter(this).drawPixmap(rect(), shown);
        return;
    }
    // Without a native window (Qt took it away and has not given a new one)
    // there is nothing to render into, and a change of painting on screen
    // now would keep Qt from painting the widget again.
    if (m_nativeWindow == 0)
        return;
    if (switchPaintOnScreen(rendering))
        return;
    if (rendering)
        renderFrame();
    else
        paintFallbackPanel();
}

// The manager presents frames into the native window, so while rendering Qt
// must paint nothing over them: WA_PaintOnScreen set. The fallback panel is
// drawn with Qt's painter through the backing store: the attribute cleared.
// Qt applies a change of the attribute from the next paint on, so a paint
// that finds it wrong only changes it and asks for that next paint.
bool DirectX11Widget::switchPaintOnScreen(bool onScreen)
{
    if (testAttribute(Qt::WA_PaintOnScreen) == onScreen)
        return false;
    setAttribute(Qt::WA_PaintOnScreen, onScreen);
    update();
    return true;
}

void DirectX11Widget::renderFrame()
{
    if (m_renderedWidth != m_pendingWidth || m_pendingHeight != m_renderedHeight) {
        m_renderedWidth = m_pendingWidth;
        m_renderedHeight = m_pendingHeight;
        if (!m_updateTimer)
            update();
    }
    // The manager may destroy the widget while it renders; then nothing of
    // the widget may be touched any more.
    const QPointer<DirectX11Widget> alive(this);
    m_manager->RenderWindow(m_nativeWindow);
    if (alive)
        Q_EMIT viewUpdated();
}

void DirectX11Widget::paintFallbackPanel()
{
    const QColor grey = QColor::fromRgba(PanelGrey);
    QPainter painter(this);
    painter.setBrush(QBrush(grey, Qt::SolidPattern));
    painter.setPen(grey);
    painter.drawRect(0, 0, width(), height());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor::fromRgba(PanelYellow));
    painter.drawText(PanelTextOrigin, panelMessage());
}

// Every size is recorded, also one back to the rendered size: the next
// rendering paint compares the latest size with the rendered one.
void DirectX11Widget::resizeEvent(QResizeEvent *event)
{
    m_pendingWidth = event->size().width();
    m_pendingHeight = event->size().height();
}

// Qt sends these when the widget or an ancestor is shown or hidden and, as
// spontaneous events, when its window is minimised or restored. A show event
// also reaches a widget that stays hidden (one whose window Qt destroyed) or
// one in a window that stays minimised, so whether it can be seen decides.
// Each show also finds the top-level that holds the widget now.
void DirectX11Widget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TopLevelWatcher::watchTopLevelOf(this);
    runUpdateTimer(m_updateTimer, canBeSeen(this));
}

void DirectX11Widget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    runUpdateTimer(m_updateTimer, false);
}

void DirectX11Widget::mousePressEvent(QMouseEvent *event)
{
    forwardButton(m_inputHandler, &HandleMouseInterface::MousePress, event);
}

void DirectX11Widget::mouseReleaseEvent(QMouseEvent *event)
{
    forwardButton(m_inputHandler, &HandleMouseInterface::MouseRelease, event);
}

void DirectX11Widget::mouseDoubleClickEvent(QMouseEvent *event)
{
    forwardButton(m_inputHandler, &HandleMouseInterface::MouseDoubleClick, event);
}

void DirectX11Widget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_inputHandler) {
        const QPoint position = localPosition(event);
        m_inputHandler->MouseMove(position.x(), position.y());
    }
}

void DirectX11Widget::wheelEvent(QWheelEvent *event)
{
    if (m_inputHandler)
        m_inputHandler->MouseWheel(dominantWheelDelta(event));
    // Ignored so that the wheel scrolls whatever holds the widget as well.
    event->ignore();
}

void DirectX11Widget::keyPressEvent(QKeyEvent *event)
{
    if (m_inputHandler)
        m_inputHandler->KeyInput(event->nativeVirtualKey(), true, 0);
}

void DirectX11Widget::keyReleaseEvent(QKeyEvent *event)
{
    // As in renderFrame(): the input handler may destroy the widget.
    const QPointer<DirectX11Widget> alive(this);
    if (m_inputHandler)
        m_inputHandler->KeyInput(event->nativeVirtualKey(), false, 0);
    if (alive)
        Q_EMIT keyReleased(event);
}
