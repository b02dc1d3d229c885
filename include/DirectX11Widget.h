/*!
    \file DirectX11Widget.h
    \brief The widget class, DirectX11Widget.

    Include it as `#include <DirectX11Widget.h>`; it includes
    DirectX11HostInterfaces.h, which declares the three interfaces that the
    widget calls.
*/

#ifndef DIRECTX11WIDGET_H
#define DIRECTX11WIDGET_H

#include "DirectX11HostInterfaces.h"
#include "DirectX11WidgetQtMajor.h"

#include <QtWidgets/qwidget.h>

/*!
    \def DIRECTX11WIDGET_EXPORT
    \brief Exports DirectX11Widget from the library's own build, which
    defines \c DIRECTX11WIDGET_MD_LIBRARY, and imports it everywhere else.

    Hosts define nothing: including the header imports the class.
*/
#if defined(DIRECTX11WIDGET_MD_LIBRARY)
#  define DIRECTX11WIDGET_EXPORT Q_DECL_EXPORT
#else
#  define DIRECTX11WIDGET_EXPORT Q_DECL_IMPORT
#endif

QT_BEGIN_NAMESPACE
class QKeyEvent;
class QTimer;
QT_END_NAMESPACE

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

    \section dx11w_use Binding and starting

    Bind the manager first, the input handler when there is one, then the
    renderer:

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
    the bound renderer has been set for it. Binding a renderer while a
    manager is bound starts it at once; a renderer bound before any manager
    is only stored, and the host then binds the manager and calls StartUp()
    (or binds the renderer again). Every operation that starts or stops
    rendering, or switches the renderer, asks for a paint (update()), so the
    first frame, or the panel, appears by itself.

    The widget holds plain, non-owning pointers to the three objects. The
    host owns them and keeps each alive while it is bound: it binds another
    object (or \c nullptr), or calls shutdown(), before destroying one. It
    calls shutdown() before destroying the widget; destruction itself calls
    none of the three objects.

    \section dx11w_sequences What the manager and the renderer see

    For a manager \e M, a renderer \e R (replaced by \e S), the widget's
    window handle \e W and the view id \e v that \e M answers for it. A
    ReleaseView() is made only when a renderer is bound and \e v is 0 or
    more.

    - SetD3D11CallbackInterface(R), the first binding, with \e M bound:
      M.LookupViewId(W), M.DetachWindow(W), M.AttachWindow(W),
      M.SetWindowRenderer(W, R, -1).
    - SetD3D11CallbackInterface(S) on a widget started with \e R:
      M.LookupViewId(W), R.ReleaseView(v), M.DetachWindow(W), M.AttachWindow(W),
      M.SetWindowRenderer(W, S, -1).
    - SetD3D11CallbackInterface(nullptr): M.LookupViewId(W), R.ReleaseView(v),
      M.DetachWindow(W).
    - SetD3D11CallbackInterface(R) again on a started widget: nothing.
    - StartUp() on a widget that is not started: M.AttachWindow(W),
      M.SetWindowRenderer(W, R, -1), where \e R may be \c nullptr.
    - shutdown() with a renderer bound: M.LookupViewId(W), R.ReleaseView(v),
      M.DetachWindow(W), M.DetachWindow(W).
    - shutdown() with no renderer bound: M.DetachWindow(W).
    - SetD3D11Manager(N) on a started widget: M.LookupViewId(W), R.ReleaseView(v),
      M.DetachWindow(W), N.AttachWindow(W), N.SetWindowRenderer(W, R, -1).
    - SetD3D11Manager(nullptr) on a started widget: M.LookupViewId(W),
      R.ReleaseView(v), M.DetachWindow(W).
    - Qt replaces the native window of a started widget, \e W by \e W2:
      M.LookupViewId(W), R.ReleaseView(v), M.DetachWindow(W), M.AttachWindow(W2),
      M.SetWindowRenderer(W2, R, -1).
    - A paint event of a started widget with a renderer: M.RenderWindow(W), then
      the signal viewUpdated().
    - GetViewId(): M.LookupViewId(W).

    Without a manager none of these calls is made. Three consequences that a
    manager's author must allow for: the first renderer binding detaches the
    window before it was ever attached; shutdown() with a renderer bound
    detaches the same window twice in a row; and SetWindowRenderer() always
    gets -1 as its view id. The reserved placeholder operations of the
    interfaces are never called.

    \section dx11w_window The native window

    The handle that the manager receives is the widget's own native window
    (\c WId: the \c HWND on Windows, the X window id on X11), created by the
    constructor. Reparenting, docking, tab pages and hiding do not change
    it. When Qt replaces the window (QWidget::destroy() and create(), a move
    to another screen, on Windows some changes of window flags) it sends the
    widget QEvent::WinIdChange: a started widget then releases the view and
    detaches the old handle, attaches the new one and sets the renderer for
    it again, as the table shows, so the next frame goes into the live
    window. When the window is destroyed with none in its place, the widget
    releases the view and detaches, and attaches again once a window exists.
    A widget that is not started only takes the new handle. When the window
    flags of the top-level window that holds the widget change (staying on
    top, frameless, tool window, and back), Qt may replace the top-level's
    native window without telling its children (X11 does), so the widget
    gives up its own native window while the top-level is shown again and
    takes a new one afterwards, with the same calls. While there is
    no window, StartUp() only counts the widget started, GetViewId() answers
    -1, and no call ever names a window 0.

    \section dx11w_paint Painting

    Paint events are the frame clock. A started widget with a renderer calls
    the manager's RenderWindow() on every paint and then emits viewUpdated().
    The manager presents into the window itself, so while rendering the
    widget paints on screen with no Qt paint engine (Qt::WA_PaintOnScreen)
    and Qt draws nothing over the frame; the panel is painted with
    QPainter through Qt's backing store. Qt applies a change between the two
    from the next paint on, so the first paint after a switch only switches
    and asks for one more paint, which shows the frame or the panel. Every
    resize records the new size; the next rendering paint adopts it and,
    when continuous update is off, asks for one more paint, so a frame at
    the new size follows. The manager is never told a size.

    A paint that Qt redirects into grab() or render() (of the widget or of
    a window holding it) is no frame: no RenderWindow(), no viewUpdated(),
    no change of painting on screen. It draws what the screen shows of the
    widget while it renders and can be seen, otherwise the panel. On
    Windows the screen is read, not the window: under Wine, GDI gives a
    flip-model swap chain's top-level window as it was before its frames.
    Real Windows was not checked. The panel's message is not wrapped: a widget
    narrower than the message (about 310 pixels in Qt's default font on
    X11) cuts it off.

    \section dx11w_input Input

    Mouse presses, releases, double clicks and moves (mouse tracking is on)
    go to the input handler with Qt's button value and widget-local
    coordinates, the wheel's delta goes to MouseWheel() and the wheel event
    then travels on to the parent widget, and key presses and releases go to
    KeyInput() with the event's native virtual key. Key releases are also
    emitted as keyReleased(). The widget keeps Qt's default focus policy
    (Qt::NoFocus): give it one, for example Qt::StrongFocus, for it to get
    keys. Key presses stay accepted, so Esc and Return do not reach a
    QDialog while the widget has focus. Positions are logical pixels, the
    swap chain is in device pixels: the host scales positions by
    devicePixelRatioF().

    \section dx11w_reentry Calls into the host, and back

    Everything runs on the GUI thread; calling the widget from another
    thread is not supported (setContinuousUpdate(false) from a worker
    crashes the GUI thread). The widget calls the host's objects
    synchronously, from inside its public operations and its event handlers,
    and holds no lock while doing so. The signals are declared with
    \c Q_SIGNALS and emitted with \c Q_EMIT, so the header compiles in hosts
    built with \c QT_NO_KEYWORDS.

    viewUpdated() and keyReleased() are emitted from inside the widget's
    event handlers, and Qt goes on using the widget after the handler
    returns. A host therefore never deletes the widget from a slot of these
    signals, nor from inside an operation that the widget calls on the
    manager, the renderer or the input handler: it calls deleteLater()
    instead. From inside the manager's and the renderer's operations the
    host does not call the widget's StartUp(), shutdown() or Set...
    operations either: the widget is then in the middle of one of the
    sequences above.
*/
class DIRECTX11WIDGET_EXPORT DirectX11Widget : public QWidget
{
    Q_OBJECT

public:
    /*!
        Creates the widget and, at once, its native window, so that the
        window handle exists before anything is bound. Sets the window
        title "DirectX 11", Qt::WA_PaintOnScreen and mouse tracking. Nothing
        is bound, the widget is not started and it paints the panel. Calls
        none of the host's objects.

        \param parent The parent widget, or \c nullptr for a top-level
        widget.
    */
    explicit DirectX11Widget(QWidget *parent = nullptr);
    /*!
        Destroys the widget with Qt's teardown only, the update timer
        included. Calls none of the host's objects and detaches nothing:
        call shutdown() first. Never delete the widget from a slot of
        viewUpdated() or keyReleased(), or from inside an operation that the
        widget calls on the host's objects; use deleteLater().
    */
    ~DirectX11Widget() override;

    /*!
        Starts rendering: attaches the window to the bound manager and sets
        the bound renderer for it.

        Calls the manager's AttachWindow() with the window handle, then its
        SetWindowRenderer() with the handle, the bound renderer (\c nullptr
        when none is bound yet) and -1, and counts the widget started; then
        asks for a paint, which renders a frame when a renderer is bound.
        Does nothing when the widget is already started or no manager is
        bound. SetD3D11CallbackInterface() calls it; call it yourself after
        binding the manager when the renderer was bound first, or to attach
        the window before any renderer. A widget started without a renderer
        attaches the window but paints the panel. Without a native window
        it attaches nothing; the next window is attached when Qt makes it.
    */
    void StartUp();
    /*!
        Stops rendering: releases the renderer's view and detaches the window
        from the manager. Call it before destroying the widget, the manager
        or the renderer.

        With a manager bound it unbinds the renderer as
        SetD3D11CallbackInterface(nullptr) does (the manager's
        LookupViewId(), the renderer's ReleaseView() when the view id is 0 or
        more, the manager's DetachWindow()), then calls DetachWindow() once
        more, also when no renderer was bound; while the widget has no
        native window it names none.
        Without a manager it calls nothing. Afterwards the widget is not
        started, no renderer is bound, the rendered size is 0 x 0 (the next
        rendering paint counts as a size change), and a paint is asked for,
        which shows the panel. The manager, the input handler and continuous
        update stay as they are.
    */
    void shutdown();

    /*!
        Binds the manager that renders into the widget's window.

        On a widget that is not started it only stores the pointer; it
        starts nothing, so a host that bound the renderer first calls
        StartUp() afterwards. On a started widget it first releases the
        renderer's view and detaches the window from the old manager (the
        old manager's LookupViewId(), the renderer's ReleaseView() when the
        view id is 0 or more, the old manager's DetachWindow()); then, with a
        new manager, it attaches the window there and sets the renderer for
        it (AttachWindow(), SetWindowRenderer()) and goes on rendering. With
        \c nullptr it stops rendering and shows the panel until the host
        binds a manager and calls StartUp() or binds a renderer. Either way
        it asks for a paint.

        \param manager The manager, or \c nullptr. The widget does not own
        it; keep it alive while it is bound.
    */
    void SetD3D11Manager(tavrin::dx11::Direct3D11ManagerInterface *manager);
    /*!
        Binds the renderer that the manager draws the window with, and
        starts rendering when it can.

        When \a renderer differs from the bound one and a manager is bound,
        the widget asks the manager for the window's view id
        (LookupViewId()), hands it to the outgoing renderer's ReleaseView()
        when a renderer was bound and the id is 0 or more, and detaches the
        window (DetachWindow()), whether or not it was started: the first
        binding thus detaches a window the manager never attached. It then
        stores the new renderer and counts the widget not started. Finally,
        when the window exists, a renderer is bound and the widget is not
        started, it calls StartUp(), which attaches the window and sets the
        renderer for it. Binding the bound renderer again changes nothing on
        a started widget and starts one that is not. Binding \c nullptr
        stops rendering; the panel comes back. Each start, stop or switch
        asks for a paint.

        Without a manager the renderer is only stored.

        \param renderer The renderer, or \c nullptr. The widget does not own
        it; keep it alive while it is bound.
    */
    void SetD3D11CallbackInterface(tavrin::dx11::Direct3D11CallbackInterface *renderer);
    /*!
        Binds the input handler that receives the widget's mouse, wheel and
        key input from the next event on. Calls nothing; input is forwarded
        whether or not the widget renders.

        \param inputHandler The input handler, or \c nullptr for none. The
        widget does not own it; keep it alive while it is bound.
    */
    void SetHandleMouseInterface(HandleMouseInterface *inputHandler);
    /*!
        Asks the manager for the view id of the widget's window: the
        manager's LookupViewId() with the current window handle. Calls
        nothing without a manager or while the widget has no native window.

        \return The manager's answer, or -1 without a manager. A negative id
        means no view.
    */
    qint32 GetViewId() const;

    /*!
        Switches continuous update on or off.

        On, a repeating Qt timer calls update() every updateInterval()
        milliseconds (1 unless the host chose another), so paints, and with
        them frames, follow one another as fast as the event loop allows; a
        second \c true changes nothing. Off removes the timer. It does not depend on
        rendering: with nothing to render the timer repaints the panel. While
        the widget cannot be seen (hidden, minimised, on a hidden tab page)
        the timer stops, and it starts again when the widget can be seen;
        the host's objects see no difference. Continuous update survives
        shutdown() and ends with the widget.

        \param enabled \c true to repaint continuously, \c false to repaint
        only when Qt or the host asks.
    */
    void setContinuousUpdate(bool enabled);
    /*!
        Chooses how often continuous update asks for a paint, in
        milliseconds; the default is 1. A running timer takes the new
        interval at once; without continuous update the interval waits for
        the next setContinuousUpdate(true). Negative values are ignored.

        0 asks for the next paint as soon as the event loop has nothing else
        to do, so a cheap frame follows the previous one without waiting for
        a timer; frames still come from paint events. The interval is only a
        floor: a frame that takes longer than it, or a manager that presents
        with a sync interval of 1 (Present(1, 0), which waits for the
        display's vertical blank), sets the rate itself, at most the
        display's refresh rate in the latter case, whatever the interval.

        The interval is kept as the widget's dynamic property
        \c updateInterval.

        \param msec The interval in milliseconds, 0 or more.
    */
    void setUpdateInterval(int msec);
    /*!
        \return The continuous-update interval in milliseconds: 1 unless
        setUpdateInterval() chose another.
    */
    int updateInterval() const;

    /*!
        While rendering, the widget paints on screen with no Qt paint engine
        and the manager presents into the window. Qt calls this; a host has
        no use for it.

        \return \c nullptr, always.
    */
    QPaintEngine *paintEngine() const override;

Q_SIGNALS:
    /*!
        Emitted after every rendered frame: in the widget's paintEvent(),
        after the manager's RenderWindow() has returned. Not emitted for
        paints that show the panel, for the paint that only switches between
        panel and frames, or without a manager.

        A directly connected slot runs inside the paint event. It may count
        frames, update the host's own widgets, call update(), or bind other
        objects. It must not delete the widget (call deleteLater()) or paint
        the widget synchronously (repaint()).
    */
    void viewUpdated();
    /*!
        Emitted for every key release that Qt delivers to the widget, after
        the input handler's KeyInput() call, whether or not an input handler
        is bound. Carries the QKeyEvent that Qt delivered.

        The event lives only while the signal is emitted: connect directly,
        not through a queued connection, and copy what you need. The signal
        is emitted inside the widget's keyReleaseEvent(); a slot must not
        delete the widget (call deleteLater()).
    */
    void keyReleased(QKeyEvent *);

protected:
    /*!
        Follows the native window when Qt replaces it (QEvent::WinIdChange):
        a started widget releases the view and detaches the old window, then
        attaches the new one and sets the renderer for it, and asks for a
        paint of the new window. While the widget has no native window it
        paints nothing. When the top-level window is minimised or restored,
        continuous update stops or starts. Every event then goes on to
        QWidget::event().

        \param event The event that Qt delivers.
        \return What QWidget::event() returns.
    */
    bool event(QEvent *event) override;
    /*!
        Calls the input handler's MousePress() with the event's button (its
        Qt::MouseButton value) and widget-local position. The event stays
        accepted and does not reach the parent.

        \param event The mouse event that Qt delivers.
    */
    void mousePressEvent(QMouseEvent *event) override;
    /*!
        Calls the input handler's MouseRelease() with the event's button and
        widget-local position. The event stays accepted.

        \param event The mouse event that Qt delivers.
    */
    void mouseReleaseEvent(QMouseEvent *event) override;
    /*!
        Calls the input handler's MouseDoubleClick() with the event's button
        and widget-local position; Qt delivers it in place of the second
        press. The event stays accepted.

        \param event The mouse event that Qt delivers.
    */
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    /*!
        Calls the input handler's MouseMove() with the widget-local position,
        for every motion (mouse tracking is on), with or without a button
        held. The event stays accepted.

        \param event The mouse event that Qt delivers.
    */
    void mouseMoveEvent(QMouseEvent *event) override;
    /*!
        Calls the input handler's MouseWheel() with the wheel's delta along
        its dominant direction, then ignores the event, with or without a
        handler, so that it travels on to the parent widget.

        \param event The wheel event that Qt delivers.
    */
    void wheelEvent(QWheelEvent *event) override;
    /*!
        Calls the input handler's KeyInput() with the event's native virtual
        key, \c true and 0, for every press, auto-repeats included.

        \param event The key event that Qt delivers.
    */
    void keyPressEvent(QKeyEvent *event) override;
    /*!
        Calls the input handler's KeyInput() with the event's native virtual
        key, \c false and 0, then emits keyReleased() with the event, with or
        without a handler.

        \param event The key event that Qt delivers.
    */
    void keyReleaseEvent(QKeyEvent *event) override;
    /*!
        Renders a frame or paints the panel; sets \c errno to 0 first. A
        paint redirected into grab() or render() draws what the screen shows
        of the widget, or the panel, and renders nothing.

        A started widget with a renderer adopts a pending size (asking for
        one more paint when continuous update is off), calls the manager's
        RenderWindow() with the window handle and emits viewUpdated(). Any
        other widget paints the grey panel with its yellow message. The
        first paint after a change between the two only switches painting
        on screen and asks for one more paint.

        \param event The paint event; not read.
    */
    void paintEvent(QPaintEvent *event) override;
    /*!
        Records the new size as pending; the next rendering paint adopts it.
        The manager is not told: RenderWindow() renders at the window's
        current size.

        \param event The resize event, whose size is recorded.
    */
    void resizeEvent(QResizeEvent *event) override;
    /*!
        Starts the continuous-update timer again when the widget can be seen
        once more (shown, its page or window shown, its window restored).
        The host's objects see no call.

        \param event The show event that Qt delivers.
    */
    void showEvent(QShowEvent *event) override;
    /*!
        Stops the continuous-update timer while the widget cannot be seen
        (hidden, on a hidden page, in a minimised window), so that an unseen
        widget costs no repaints. The host's objects see no call.

        \param event The hide event that Qt delivers.
    */
    void hideEvent(QHideEvent *event) override;

private:
    bool switchPaintOnScreen(bool onScreen);
    void renderFrame();
    void paintFallbackPanel();

    WId m_nativeWindow;
    qint32 m_renderedWidth;
    qint32 m_renderedHeight;
    qint32 m_pendingWidth;
    qint32 m_pendingHeight;
    bool m_started;
    QTimer *m_updateTimer;
    tavrin::dx11::Direct3D11ManagerInterface *m_manager;
    tavrin::dx11::Direct3D11CallbackInterface *m_renderer;
    HandleMouseInterface *m_inputHandler;
};

#endif // DIRECTX11WIDGET_H
