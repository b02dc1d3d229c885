#include "DirectX11Widget.h"

#include "DirectX11WidgetPrivate.h"
#include "ScreenPicture.h"
#include "WindowSystem.h"

#include <QtCore/qloggingcategory.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qbackingstore.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>

#include <cerrno>

using tavrin::dx11::Direct3D11CallbackInterface;
using tavrin::dx11::Direct3D11ManagerInterface;

// The widget's warnings, under the category the manual names.
Q_LOGGING_CATEGORY(lcDirectX11Widget, "directx11widget")

namespace {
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

// Passed to SetWindowRenderer: the widget never picks a view id itself.
constexpr qint32 NoViewId = -1;

// The manager renders the window with the renderer from now on.
void attachWindow(Direct3D11ManagerInterface *manager, Direct3D11CallbackInterface *renderer,
                  WId window)
{
    manager->AttachWindow(window);
    manager->SetWindowRenderer(window, renderer, NoViewId);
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

// Whether a paint that Qt redirects to the target still goes to the widget's
// window: into the backing store of its top-level window. grab() redirects
// it into a pixmap, render() into the device of a painter that it shares. (A
// widget made top-level and then put into a window keeps a backing store of
// its own that Qt no longer paints into.) Qt paints into a backing store only
// once it has sized it for the window's first show; before that the store
// may have no paint device, and with high-DPI scaling Qt's paintDevice()
// then reads through a null pointer.
bool paintsItsWindow(const QWidget *widget, const QPaintDevice *target,
                     const QPainter *sharedPainter)
{
    if (sharedPainter)
        return false;
    QBackingStore *store = widget->window()->backingStore();
    return store && !store->size().isEmpty() && target == store->paintDevice();
}

} // namespace

/*!
    \class DirectX11Widget
    \brief Shows what an outside Direct3D 11 manager renders, in a native
    window of the widget's own.

    The widget owns no graphics object. It creates its native window when it
    is constructed, hands that window's handle to the host's manager
    (tavrin::dx11::Direct3D11ManagerInterface), tells the manager which
    renderer (tavrin::dx11::Direct3D11CallbackInterface) belongs to the
    window, asks the manager to render the window on every paint event, and
    forwards mouse, wheel and key input to the host's input handler
    (HandleMouseInterface). While nothing renders it paints a grey panel with
    the message "DirectX 11 is not supported on this hardware".

    \code
    auto *view = new DirectX11Widget(parent);    // creates its native window now
    view->SetD3D11Manager(manager);
    view->SetHandleMouseInterface(inputHandler); // optional
    view->SetD3D11CallbackInterface(renderer);   // attaches the window: rendering starts
    view->setContinuousUpdate(true);             // render as fast as the event loop allows
    // ...
    view->shutdown();                            // releases the view, detaches the window
    delete view;
    \endcode

    The widget is \e started while its window is attached to the manager and
    the bound renderer has been set for it. It holds plain, non-owning
    pointers to the three objects: the host keeps each alive while it is
    bound, and calls shutdown() before destroying the widget. Everything runs
    on the GUI thread.

    \ref using "Using the widget" tells how a host uses the widget: binding,
    painting and continuous update, pictures of it, its native window, input.
    Every call the host's objects see, in order, is in
    \ref manager_sequences "the calls, in order".
*/

/*!
    Creates the widget and, at once, its native window, so that the window
    handle exists before anything is bound. Sets the window title
    "DirectX 11", Qt::WA_PaintOnScreen and mouse tracking. Nothing is bound,
    the widget is not started and it paints the panel.

    \param parent The parent widget, or \c nullptr for a top-level widget.
*/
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
    // A widget inside a window follows that window from the start: Qt may
    // replace the top-level's native window, which asking for the id below
    // makes now, at its first show.
    followTopLevel();
    // Asking for the id makes Qt create the native window now.
    m_nativeWindow = winId();
    setWindowTitle(tr("DirectX 11"));
    setAttribute(Qt::WA_PaintOnScreen, true);
    setMouseTracking(true);
}

/*!
    Destroys the widget with Qt's teardown only. Calls none of the host's
    objects and detaches nothing: call shutdown() first. A widget destroyed
    while it is started warns, because the manager then keeps the widget's
    view and its window, which no longer exists. Never delete the widget
    from a slot of viewUpdated() or keyReleased(), or from inside an
    operation that the widget calls on the host's objects; use deleteLater().
*/
DirectX11Widget::~DirectX11Widget()
{
    if (m_started)
        qCWarning(lcDirectX11Widget,
                  "DirectX11Widget::~DirectX11Widget: Destroyed while started; call shutdown() "
                  "first, so that the manager releases the view and detaches the window");
}

/*!
    Starts rendering: attaches the window to the manager and sets the bound
    renderer (\c nullptr when none is bound yet) for it, counts the widget
    started, and asks for a paint, which renders a frame when a renderer is
    bound. The calls are in \ref manager_sequences "the calls, in order".

    Does nothing when the widget is already started, and warns when no
    manager is bound.
    SetD3D11CallbackInterface() calls it; call it after binding the manager
    when the renderer was bound first, or to attach the window before any
    renderer. Without a native window it only counts the widget started: the
    next window is attached when Qt makes it.
*/
// Every operation that starts or stops rendering, or changes the renderer,
// asks for a paint: the frame or the panel then shows without the host's
// help.
void DirectX11Widget::StartUp()
{
    if (m_started)
        return;
    if (!m_manager) {
        qCWarning(lcDirectX11Widget, "DirectX11Widget::StartUp: No manager is bound; bind one "
                                     "with SetD3D11Manager() first");
        return;
    }
    attachNativeWindow();
    updateTimerActivity();
    update();
}

/*!
    Stops rendering: with a manager bound it unbinds the renderer as
    SetD3D11CallbackInterface(nullptr) does, then detaches the window once
    more, also when no renderer was bound. Call it before destroying the
    widget.

    Afterwards the widget is not started, the rendered size is 0 x 0 (the
    next rendering paint counts as a size change), and a paint is asked for,
    which shows the panel. With a manager bound no renderer is bound any
    more, so the renderer may then be destroyed. Without a manager it calls
    nothing and the renderer stays bound (a renderer bound before the
    manager, or after SetD3D11Manager(nullptr)): the next StartUp() after a
    manager is bound sets it for the window, so before destroying it bind
    \c nullptr with SetD3D11CallbackInterface(). The manager, the input
    handler, the frame reader and continuous update stay as they are:
    before destroying the manager or the input handler, or what the frame
    reader uses, unbind it too (\ref using_rules "what the host guarantees").
*/
void DirectX11Widget::shutdown()
{
    m_started = false;
    if (m_manager) {
        // Managers are written to take a second detach of the same window
        // as harmless.
        SetD3D11CallbackInterface(nullptr);
        if (m_nativeWindow != 0)
            m_manager->DetachWindow(m_nativeWindow);
    }
    m_renderedHeight = 0;
    m_renderedWidth = 0;
    updateTimerActivity();
    update();
}

/*!
    Binds the \a manager that renders into the widget's window, or
    \c nullptr. The widget does not own it.

    On a widget that is not started it only stores the pointer. A started
    widget releases the view and detaches its window at the old manager,
    then attaches it to the new one and sets the renderer there; with
    \c nullptr it stops and shows the panel until the host binds a manager
    and starts again. Either way it asks for a paint.

    \param manager The manager, or \c nullptr; keep it alive while it is bound.
*/
void DirectX11Widget::SetD3D11Manager(Direct3D11ManagerInterface *manager)
{
    if (!m_started || manager == m_manager) {
        m_manager = manager;
        return;
    }
    releaseWindow(m_manager, m_renderer, m_nativeWindow);
    m_manager = manager;
    // A started widget always has a manager: without one it stops.
    m_started = manager != nullptr;
    if (m_started)
        attachNativeWindow();
    updateTimerActivity();
    update();
}

/*!
    Binds the \a renderer that the manager draws the window with, or
    \c nullptr, and starts rendering when it can. The widget does not own it.

    When \a renderer differs from the bound one and a manager is bound, the
    outgoing renderer's view is released and the window detached, whether or
    not the widget was started; it then counts itself not started. Finally,
    when the native window exists, a manager and a renderer are bound and the
    widget is not started, it calls StartUp(). Binding the bound renderer
    again changes nothing on a started widget and starts one that is not.
    Without a manager the renderer is only stored. The calls are in
    \ref manager_sequences "the calls, in order".

    \param renderer The renderer, or \c nullptr; keep it alive while it is bound.
*/
void DirectX11Widget::SetD3D11CallbackInterface(Direct3D11CallbackInterface *renderer)
{
    if (renderer != m_renderer) {
        // Managers are written against this release before every attach,
        // also of a window never attached: they take a detach of a window
        // they do not know as harmless.
        releaseWindow(m_manager, m_renderer, m_nativeWindow);
        m_renderer = renderer;
        m_started = false;
        updateTimerActivity();
        update();
    }
    // A renderer bound before the manager only waits for it, as the host may
    // do: StartUp() is not asked to start without one.
    if (m_manager && m_nativeWindow != 0 && m_renderer && !m_started)
        StartUp();
}

/*!
    Binds the \a inputHandler that receives the widget's mouse, wheel and key
    input from the next event on, or \c nullptr for none. Calls nothing;
    input is forwarded whether or not the widget renders. The widget does not
    own it.

    \param inputHandler The input handler, or \c nullptr; keep it alive while it is
    bound.
*/
void DirectX11Widget::SetHandleMouseInterface(HandleMouseInterface *inputHandler)
{
    m_inputHandler = inputHandler;
}

/*!
    Returns the manager's LookupViewId() for the window, or -1 without a
    manager or while the widget has no native window. A negative id means no
    view.

    \return The view id, or -1.
*/
qint32 DirectX11Widget::GetViewId() const
{
    return m_manager && m_nativeWindow != 0 ? m_manager->LookupViewId(m_nativeWindow) : -1;
}

/*!
    With \a enabled \c true, a repeating timer asks for a paint every
    updateInterval() milliseconds, so paints, and with them frames, follow one
    another as fast as the event loop allows; a second \c true changes
    nothing. \c false removes the timer.

    On Windows, while the widget renders, the timer repaints at once, inside
    its own event, unless input waits: then it asks with update(), behind
    the input, so that the input handler sees the input before the frame.
    Elsewhere, and for the panel, it asks with update(). Frames come from
    paint events either way, and an update() of the host's own that waits is
    a part of the next frame.

    The timer runs only while the widget renders and can be seen: it rests
    while nothing renders (the panel, which does not change, is painted when
    Qt asks), while the widget has no native window (between destroy() and
    create()) and while it cannot be seen (hidden, on a hidden page, in a
    minimised window), and runs again when all hold once more.
    Continuous update survives shutdown() and ends with the widget.

    \param enabled \c true to repaint continuously, \c false to repaint only
    when Qt or the host asks.
*/
void DirectX11Widget::setContinuousUpdate(bool enabled)
{
    if (enabled == (m_updateTimer != nullptr))
        return;
    if (enabled) {
        DirectX11WidgetPrivate *d = privateObject();
        m_updateTimer = new QTimer(this);
        m_updateTimer->setInterval(d->updateInterval);
        connect(m_updateTimer, &QTimer::timeout, this, [this, d] { askForNextFrame(d); });
        updateTimerActivity();
    } else {
        delete m_updateTimer;
        m_updateTimer = nullptr;
    }
}

/*!
    Chooses how often continuous update asks for a paint: every \a msec
    milliseconds, 0 or more; the default is 1. A running timer takes the new
    interval at once. A negative value is ignored, with a warning.

    0 asks for the next paint as soon as the event loop has nothing else to
    do. The interval is only a floor: a frame that takes longer, or a manager
    that waits for the display's vertical blank, sets the rate itself.

    \param msec The interval in milliseconds, 0 or more.
*/
// QTimer::setInterval() restarts a running timer, so a change takes effect
// at once.
void DirectX11Widget::setUpdateInterval(int msec)
{
    if (msec < 0) {
        qCWarning(lcDirectX11Widget,
                  "DirectX11Widget::setUpdateInterval: Negative interval %d ignored", msec);
        return;
    }
    privateObject()->updateInterval = msec;
    if (m_updateTimer)
        m_updateTimer->setInterval(msec);
}

/*!
    Returns the continuous-update interval in milliseconds: 1 unless
    setUpdateInterval() chose another.

    \return The interval in milliseconds.
*/
int DirectX11Widget::updateInterval() const
{
    const DirectX11WidgetPrivate *d = DirectX11WidgetPrivate::find(this);
    return d ? d->updateInterval : DirectX11WidgetPrivate::DefaultUpdateInterval;
}

/*!
    Has grab() and render() of the widget, and of a window that holds it,
    show what \a reader reads back of the frame last presented into the
    widget's native window, while the widget renders. The reader is called
    with the window handle, on the GUI thread, from inside the paint of the
    picture: it reads back, it does not render. Its picture is scaled to the
    widget's size; a null QImage gives the neutral fill, the panel's grey
    without its message. An empty function removes the reader; the picture
    then comes from the screen. A manager that owns the window's swap chain
    can read the back buffer, which shows the frame whatever covers the
    window on screen. The widget keeps the reader until another replaces
    it: shutdown() and SetD3D11Manager(nullptr) keep it, so before
    destroying what the reader uses (a manager it captures), remove it
    (\ref using_rules "what the host guarantees").

    \param reader Reads a window's last frame back, or an empty function.
*/
void DirectX11Widget::setFrameReader(FrameReader reader)
{
    privateObject()->frameReader = std::move(reader);
}

/*!
    Follows the native window when Qt replaces it (QEvent::WinIdChange): a
    started widget hands the manager the new window in place of the old one.
    Continuous update follows the window's minimising and restoring.

    \param event The event that Qt delivers.
    \return What QWidget::event() returns.
*/
// Qt destroys the native window and creates another when the host calls
// destroy() and create() and when the window moves to another screen. A
// top-level widget whose own window Qt replaced at a show after a change of
// its window flags learns of it only once it has been shown (ShowToParent):
// Qt keeps its record of the old id.
bool DirectX11Widget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::ShowToParent:
        if (liveNativeWindow(this) != m_nativeWindow)
            followNativeWindow();
        break;
    case QEvent::WindowStateChange: updateTimerActivity(); break;
    case QEvent::ParentChange: followTopLevel(); break;
    default: break;
    }
    return QWidget::event(event);
}

// Hands the manager the widget's native window with the renderer, and counts
// the widget started. While the manager is called the widget counts as not
// started, so that a window that Qt replaces meanwhile (a host that changes
// its window's flags inside AttachWindow) is only noted; once the calls
// return it is attached in place of the one they began with. Without a
// native window the widget is only counted started: the next window is
// attached when Qt makes it.
void DirectX11Widget::attachNativeWindow()
{
    m_started = false;
    WId attached = 0;
    while (attached != m_nativeWindow) {
        releaseWindow(m_manager, m_renderer, attached);
        attached = m_nativeWindow;
        if (attached != 0)
            attachWindow(m_manager, m_renderer, attached);
    }
    m_started = true;
}

// The widget takes its live native window; a started one hands it to the
// manager in place of the one the manager has. Between a window's end and
// the next one the widget has no window: it stays started, renders nothing
// and continuous update rests. The new window is painted once Qt has
// finished creating it: while Qt tells of it, it is still building what
// painting needs, so the request is posted.
void DirectX11Widget::followNativeWindow()
{
    const bool started = m_started;
    if (started) {
        m_started = false;
        releaseWindow(m_manager, m_renderer, m_nativeWindow);
    }
    m_nativeWindow = liveNativeWindow(this);
    if (m_nativeWindow != 0)
        QMetaObject::invokeMethod(this, QOverload<>::of(&QWidget::update), Qt::QueuedConnection);
    if (started)
        attachNativeWindow();
    updateTimerActivity();
}

// A widget inside a window follows that window's top-level, its watcher made
// at the first need; a top-level widget hears its own events and re-aims
// only a watcher that it has for another reason.
void DirectX11Widget::followTopLevel()
{
    DirectX11WidgetPrivate *d = isWindow() ? DirectX11WidgetPrivate::find(this) : privateObject();
    if (d)
        d->watcher.watchTopLevel();
}

// The private object, made at the first need; its watcher and the frames
// that follow at once drive continuous update as the timer does.
DirectX11WidgetPrivate *DirectX11Widget::privateObject()
{
    if (DirectX11WidgetPrivate *d = DirectX11WidgetPrivate::find(this))
        return d;
    auto *d = new DirectX11WidgetPrivate(this);
    connect(&d->watcher, &TopLevelWatcher::windowStateChanged, this,
            &DirectX11Widget::updateTimerActivity);
    // The timer's resting cancels a frame that follows as it does the
    // timer's own.
    connect(d, &DirectX11WidgetPrivate::followUpDue, this, [this, d] {
        if (m_updateTimer && m_updateTimer->isActive())
            askForNextFrame(d);
    });
    return d;
}

/*!
    Returns \c nullptr, always: while rendering, the widget paints on screen
    with no Qt paint engine and the manager presents into the window.

    \return \c nullptr.
*/
QPaintEngine *DirectX11Widget::paintEngine() const
{
    return nullptr;
}

/*!
    Sets \c errno to 0. A started widget with a renderer adopts a pending
    size (asking for one more paint when continuous update is off), calls the
    manager's RenderWindow() with the window handle and emits viewUpdated().
    Any other widget paints the grey panel with its yellow message. The first
    paint after a change between the two only switches painting on screen and
    asks for one more paint. A paint redirected into grab() or render()
    renders nothing: it draws what the screen shows of the widget, or the
    panel.

    \param event The paint event; not read.
*/
void DirectX11Widget::paintEvent(QPaintEvent *)
{
    // A manager may read errno after its own calls to tell its failures:
    // every paint starts it from none, whatever ran before.
    errno = 0;
    // A shared painter comes only with a redirection.
    const QPaintDevice *target = redirected(nullptr);
    if (target && !paintsItsWindow(this, target, sharedPainter())) {
        paintPicture();
        return;
    }
    // Without a native window (Qt took it away and has not given a new one)
    // there is nothing to render into, and a change of painting on screen
    // now would keep Qt from painting the widget again.
    if (m_nativeWindow == 0)
        return;
    const bool renders = rendering();
    if (switchPaintOnScreen(renders))
        return;
    if (renders)
        renderFrame();
    else
        paintFallbackPanel();
}

// A picture of the widget for grab() or render() is no frame: it shows the
// frame that the host's reader reads back, or what the screen shows of the
// widget's frame, and the neutral fill, the panel's grey without its
// message, wherever neither is known to show the frame. The screen is read
// only while it shows a frame at the widget's size: right after a resize it
// still shows the last one. A widget that does not render gives the panel.
void DirectX11Widget::paintPicture()
{
    if (!rendering()) {
        paintFallbackPanel();
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(PanelGrey));
    const DirectX11WidgetPrivate *d = DirectX11WidgetPrivate::find(this);
    if (d && d->frameReader) {
        const QImage frame = m_nativeWindow != 0 ? d->frameReader(m_nativeWindow) : QImage();
        if (!frame.isNull())
            painter.drawImage(rect(), frame);
    } else if (m_renderedWidth == width() && m_renderedHeight == height()) {
        paintScreenPicture(painter, this);
    }
}

// The manager presents frames into the native window, so while rendering Qt
// must paint nothing over them: WA_PaintOnScreen set. The fallback panel is
// drawn with Qt's painter through the backing store: the attribute cleared.
// Qt applies a change of the attribute from the next paint on, so a paint
// that finds it wrong only changes it and asks for that next paint.
//
// Back on screen, that paint is asked for with a repaint() posted to the
// widget, not with update(). Qt keeps the part of a widget painting on
// screen that an update() marked until its update request paints it; a
// widget that stopped painting on screen before the request came (the
// panel's first paint) is painted through the backing store, and the part
// stays marked. Once the widget paints on screen again Qt takes every
// update() as asked already and posts nothing, for good (Qt 5.15's
// QWidgetPrivate::syncBackingStore(); seen on the offscreen platform when
// a main window's bar changed the order of the first show's paints). A
// repaint() paints what Qt holds marked and clears it.
bool DirectX11Widget::switchPaintOnScreen(bool onScreen)
{
    if (testAttribute(Qt::WA_PaintOnScreen) == onScreen)
        return false;
    setAttribute(Qt::WA_PaintOnScreen, onScreen);
    if (onScreen)
        QMetaObject::invokeMethod(this, QOverload<>::of(&QWidget::repaint), Qt::QueuedConnection);
    else
        update();
    return true;
}

// A manager finds the window's new size in the paint that adopts it, and may
// only then resize what it presents with: without continuous update, one
// more paint follows, so that a frame drawn at the new size is shown.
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

/*!
    Records the new size of \a event as pending; the next rendering paint
    adopts it. The manager is not told: it renders at the window's size.

    \param event The resize event, whose size is recorded.
*/
// Every size is recorded, also one back to the rendered size: the next
// rendering paint compares the latest size with the rendered one.
void DirectX11Widget::resizeEvent(QResizeEvent *event)
{
    m_pendingWidth = event->size().width();
    m_pendingHeight = event->size().height();
}

/*!
    Starts continuous update's timer again when the widget can be seen once
    more. The host's objects see no call.

    \param event The show event that Qt delivers.
*/
// Qt sends these when the widget or an ancestor is shown or hidden and, as
// spontaneous events, when its window is minimised or restored. A show event
// also reaches a widget that stays hidden (one whose window Qt destroyed) or
// one in a window that stays minimised, so whether it can be seen decides.
// Each show also finds the top-level that holds the widget now.
void DirectX11Widget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followTopLevel();
    updateTimerActivity();
}

/*!
    Stops continuous update's timer while the widget cannot be seen, so that
    an unseen widget costs no repaints. The host's objects see no call.

    \param event The hide event that Qt delivers.
*/
void DirectX11Widget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_updateTimer)
        m_updateTimer->stop();
}

// A started widget with a renderer renders: the frames are the manager's.
// Any other paints the panel.
bool DirectX11Widget::rendering() const
{
    return m_started && m_renderer;
}

// Continuous update repaints only what renders and can be seen: the timer
// rests while nothing renders, while the widget has no native window to
// render into (between destroy() and create()), and while it is hidden, on
// a hidden page or in a minimised window. The one place that starts it.
void DirectX11Widget::updateTimerActivity()
{
    if (!m_updateTimer)
        return;
    if (rendering() && m_nativeWindow != 0 && canBeSeen(this))
        m_updateTimer->start();
    else
        m_updateTimer->stop();
}

// Continuous update's request for the next paint. While the widget renders
// on screen, the frame is painted at once, inside the timer's event, where
// no input waits: a posted request would cost the event loop a second round
// a frame. Where input waits, the request is posted behind it, so that the
// frame shows it. The first paint after a start, which only switches
// painting on screen, is posted. Either way a request of the host's own is a
// part of the same paint: Qt paints what is dirty and forgets it.
void DirectX11Widget::askForNextFrame(DirectX11WidgetPrivate *d)
{
    if (d->followUpPosted())
        return;
    if (!rendering() || !testAttribute(Qt::WA_PaintOnScreen)) {
        update();
        return;
    }
    switch (nextFrameBehindInput(d->inputOrder)) {
    case NextFrame::Now:
        d->noteFrameStart();
        repaint();
        d->followWhenDue();
        break;
    case NextFrame::AfterPostedEvents: update(); break;
    case NextFrame::AfterNextRound:
        QMetaObject::invokeMethod(this, QOverload<>::of(&QWidget::update), Qt::QueuedConnection);
        break;
    }
}

/*!
    Calls the input handler's MousePress() with the button of \a event (its
    Qt::MouseButton value) and its widget-local position. The event stays
    accepted and does not reach the parent.

    \param event The mouse event that Qt delivers.
*/
void DirectX11Widget::mousePressEvent(QMouseEvent *event)
{
    forwardButton(m_inputHandler, &HandleMouseInterface::MousePress, event);
}

/*!
    Calls the input handler's MouseRelease() with the button of \a event and
    its widget-local position. The event stays accepted.

    \param event The mouse event that Qt delivers.
*/
void DirectX11Widget::mouseReleaseEvent(QMouseEvent *event)
{
    forwardButton(m_inputHandler, &HandleMouseInterface::MouseRelease, event);
}

/*!
    Calls the input handler's MouseDoubleClick() with the button of \a event
    and its widget-local position; Qt delivers it in place of the second
    press. The event stays accepted.

    \param event The mouse event that Qt delivers.
*/
void DirectX11Widget::mouseDoubleClickEvent(QMouseEvent *event)
{
    forwardButton(m_inputHandler, &HandleMouseInterface::MouseDoubleClick, event);
}

/*!
    Calls the input handler's MouseMove() with the widget-local position of
    \a event, for every motion (mouse tracking is on), with or without a
    button held. The event stays accepted.

    \param event The mouse event that Qt delivers.
*/
void DirectX11Widget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_inputHandler) {
        const QPoint position = localPosition(event);
        m_inputHandler->MouseMove(position.x(), position.y());
    }
}

/*!
    Calls the input handler's MouseWheel() with the delta of \a event along
    its dominant direction, then ignores the event, with or without a
    handler, so that it travels on to the parent widget.

    \param event The wheel event that Qt delivers.
*/
void DirectX11Widget::wheelEvent(QWheelEvent *event)
{
    if (m_inputHandler)
        m_inputHandler->MouseWheel(dominantWheelDelta(event));
    // Ignored so that the wheel scrolls whatever holds the widget as well.
    event->ignore();
}

/*!
    Calls the input handler's KeyInput() with the native virtual key of
    \a event, \c true and 0, for every press, auto-repeats included. The
    event stays accepted, so Esc and Return do not reach a dialog that holds
    the widget while it has focus.

    \param event The key event that Qt delivers.
*/
void DirectX11Widget::keyPressEvent(QKeyEvent *event)
{
    if (m_inputHandler)
        m_inputHandler->KeyInput(event->nativeVirtualKey(), true, 0);
}

/*!
    Calls the input handler's KeyInput() with the native virtual key of
    \a event, \c false and 0, then emits keyReleased() with the event, with
    or without a handler.

    \param event The key event that Qt delivers.
*/
void DirectX11Widget::keyReleaseEvent(QKeyEvent *event)
{
    // As in renderFrame(): the input handler may destroy the widget.
    const QPointer<DirectX11Widget> alive(this);
    if (m_inputHandler)
        m_inputHandler->KeyInput(event->nativeVirtualKey(), false, 0);
    if (alive)
        Q_EMIT keyReleased(event);
}

/*!
    \fn void DirectX11Widget::viewUpdated()

    Emitted after every rendered frame: in the widget's paintEvent(), after
    the manager's RenderWindow() has returned. Not emitted for paints that
    show the panel, for the paint that only switches between panel and
    frames, for pictures of the widget, or without a manager.

    A directly connected slot runs inside the paint event. It may count
    frames, update the host's own widgets, call update(), or bind other
    objects. It must not delete the widget (call deleteLater()) or paint it
    synchronously (repaint()).
*/

/*!
    \fn void DirectX11Widget::keyReleased(QKeyEvent *)

    Emitted for every key release that Qt delivers to the widget, after the
    input handler's KeyInput() call, whether or not an input handler is
    bound. Carries the QKeyEvent that Qt delivered, which lives only while
    the signal is emitted: connect directly, not through a queued connection,
    and copy what you need. A slot must not delete the widget (call
    deleteLater()).
*/
