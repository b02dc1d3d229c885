/*!
    \file DirectX11HostInterfaces.h
    \brief The interfaces that the host's rendering library implements and
    DirectX11Widget calls: the manager, the renderer and the input handler.

    The host's rendering library was compiled against this exact layout:
    each operation's position in declaration order is its virtual table
    slot. Operations that the widget never calls are declared as reserved
    placeholders so that the ones it calls stay in their slots.

    What every implementation can rely on: the widget calls these objects
    on the GUI thread only, synchronously, from inside its public operations
    and its Qt event handlers, and holds no lock while calling. It never
    creates, copies or deletes them; the host owns them. The order in which
    the calls come is listed in DirectX11Widget's description and at each
    operation.
*/

#ifndef DIRECTX11HOSTINTERFACES_H
#define DIRECTX11HOSTINTERFACES_H

#include "DirectX11WidgetQtMajor.h"

#include <QtCore/qglobal.h>
#include <QtGui/qwindowdefs.h>

// Do not reorder, insert, overload or remove anything: the host's library
// depends on each slot. The protected, non-virtual destructors keep a
// destructor out of the virtual tables.

/*!
    \brief The host's rendering library.
*/
namespace tavrin {
/*!
    \brief The Direct3D 11 interfaces of the host's rendering library: the
    manager and the renderer.
*/
namespace dx11 {

/*!
    \brief A renderer: the callback object that the manager draws a window's
    frames with.

    The widget stores the bound renderer (DirectX11Widget::SetD3D11CallbackInterface()),
    compares it with a new one, passes it to the manager's
    Direct3D11ManagerInterface::SetWindowRenderer() for the widget's window,
    and calls ReleaseView() on it when it leaves the window. It calls no
    other operation of this interface.
*/
class Direct3D11CallbackInterface
{
public:
    /*!
        Reserved: keeps ReleaseView() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedCallbackOperation1() = 0;
    /*!
        Reserved: keeps ReleaseView() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedCallbackOperation2() = 0;
    /*!
        Reserved: keeps ReleaseView() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedCallbackOperation3() = 0;
    /*!
        The renderer leaves the widget's window: free what belongs to the
        view.

        Called on the outgoing renderer when the widget unbinds or replaces
        it (DirectX11Widget::SetD3D11CallbackInterface() with another
        renderer or \c nullptr, DirectX11Widget::shutdown()), when a started
        widget changes managers (DirectX11Widget::SetD3D11Manager()), and
        when Qt replaces or destroys a started widget's native window.

        It comes right after the manager's
        Direct3D11ManagerInterface::LookupViewId() for the window, with the
        id that the manager answered, and only when that id is 0 or more;
        the manager's Direct3D11ManagerInterface::DetachWindow() of the
        window follows.

        The renderer may free the view's resources; it stays the host's
        object, and the host may destroy it once the widget's operation that
        made this call has returned and the renderer is no longer bound. It
        must not delete the widget or call its binding operations from
        here.

        \param viewId The manager's view id of the window, 0 or more.
    */
    virtual void ReleaseView(qint32 viewId) = 0;

protected:
    /*!
        The widget never deletes a renderer: the destructor is protected and
        not virtual, and takes no virtual table slot.
    */
    ~Direct3D11CallbackInterface() = default;
};

/*!
    \brief The manager: renders with Direct3D 11 into the native windows
    handed to it.

    The widget hands the manager its native window's handle (\c WId: the
    \c HWND on Windows, the X window id on X11), tells it which renderer
    belongs to the window, and asks it for one frame on every paint. Every
    operation that the widget calls takes that handle first.

    A manager's duties, as the widget relies on them:
    - AttachWindow() followed by SetWindowRenderer() for the same window
      makes the manager render that window with that renderer.
    - RenderWindow() draws and presents one frame into the window,
      synchronously, at the window's current size.
    - DetachWindow() ends the manager's use of the window, and is harmless
      for a window that was never attached, a window detached already, and
      the handle 0.
    - LookupViewId() answers for any handle, attached or not; a negative
      answer means no view.

    The widget never calls the reserved operations.
*/
class Direct3D11ManagerInterface
{
public:
    /*!
        Starts using \a window for rendering.

        Called by DirectX11Widget::StartUp() on a widget that is not
        started, which is also how binding a renderer
        (DirectX11Widget::SetD3D11CallbackInterface()) starts one; on the new
        manager when a started widget changes managers
        (DirectX11Widget::SetD3D11Manager()); and with the new handle when Qt
        replaces a started widget's native window.

        SetWindowRenderer() for the same window always follows at once. When
        a renderer binding starts the widget, DetachWindow() of the same
        window comes before this call, also the first time, for a window
        this manager has never seen.

        \param window The widget's native window handle. It is 0 only when
        Qt could not create the window and the host called
        DirectX11Widget::StartUp() anyway.
    */
    virtual void AttachWindow(WId window) = 0;
    /*!
        Ends the manager's use of \a window; no RenderWindow() for it follows
        until it is attached again.

        Called when a renderer is bound, replaced or unbound
        (DirectX11Widget::SetD3D11CallbackInterface(), with a non-zero
        handle), before AttachWindow() and whether or not the window was
        attached; by DirectX11Widget::shutdown(), twice in a row when a
        renderer was bound and even for the handle 0; on the old manager when
        a started widget changes managers; and with the old handle when Qt
        replaces or destroys a started widget's native window. When a
        renderer leaves the window, its
        Direct3D11CallbackInterface::ReleaseView() comes first.

        Each of these calls must be harmless: for a window never attached,
        for a second call in a row, for the handle 0, and for a window that
        Qt has already destroyed (when it replaces the widget's window, the
        old one may be gone before it is detached).

        \param window The widget's native window handle, possibly one that
        this manager does not know or that no longer exists.
    */
    virtual void DetachWindow(WId window) = 0;
    /*!
        Reserved: keeps the following operations in their virtual table
        slots. The widget never calls it.
    */
    virtual void ReservedManagerOperation3() = 0;
    /*!
        Draws and presents one frame into \a window, synchronously.

        Called from the widget's paint event, on every paint of a started
        widget with a renderer bound: after AttachWindow() and
        SetWindowRenderer() for the same window. The widget passes no size:
        render at the window's current size, which changes with every resize
        of the widget. The manager presents into the window itself; the
        widget paints nothing over it. Not called for paints that show the
        widget's panel. When it returns, the widget emits
        DirectX11Widget::viewUpdated().

        The manager must not delete the widget (the host uses deleteLater()),
        call its binding operations, repaint it, or run the event loop from
        here.

        \param window The widget's native window handle, attached to this
        manager.
    */
    virtual void RenderWindow(WId window) = 0;
    /*!
        Sets the renderer that draws \a window's frames.

        Called right after AttachWindow() for the same window, every time;
        afterwards the widget counts itself started and asks for frames with
        RenderWindow() when \a renderer is not \c nullptr.

        \param window The widget's native window handle, just attached.
        \param renderer The renderer bound to the widget, or \c nullptr when
        the host called DirectX11Widget::StartUp() before binding one; the
        widget then paints its panel and asks for no frame.
        \param viewId Always -1: the widget never picks a view id; the
        manager assigns one.
    */
    virtual void SetWindowRenderer(WId window, Direct3D11CallbackInterface *renderer, qint32 viewId)
        = 0;
    /*!
        Reserved: keeps LookupViewId() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedManagerOperation6() = 0;
    /*!
        Reserved: keeps LookupViewId() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedManagerOperation7() = 0;
    /*!
        Reserved: keeps LookupViewId() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedManagerOperation8() = 0;
    /*!
        Reserved: keeps LookupViewId() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedManagerOperation9() = 0;
    /*!
        Reserved: keeps LookupViewId() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedManagerOperation10() = 0;
    /*!
        Reserved: keeps LookupViewId() in its virtual table slot. The widget
        never calls it.
    */
    virtual void ReservedManagerOperation11() = 0;
    /*!
        Looks up the view id that the manager assigned to \a window.

        Called by DirectX11Widget::GetViewId(), whenever the host asks; as
        the first call when a renderer is bound, replaced or unbound, before
        the window was ever attached on the first binding; by
        DirectX11Widget::shutdown() when a renderer is bound; and when a
        started widget changes managers or its native window. An id of 0 or
        more is handed to the outgoing renderer's
        Direct3D11CallbackInterface::ReleaseView().

        It must answer for any handle, attached or not, and should change
        nothing: the widget may ask at any time.

        \param window The widget's native window handle.
        \return The view id, 0 or more, or a negative number when the window
        has no view.
    */
    virtual qint32 LookupViewId(WId window) = 0;

protected:
    /*!
        The widget never deletes a manager: the destructor is protected and
        not virtual, and takes no virtual table slot.
    */
    ~Direct3D11ManagerInterface() = default;
};

} // namespace dx11
} // namespace tavrin

/*!
    \brief The input handler: receives the widget's mouse, wheel and key
    input.

    Bound with DirectX11Widget::SetHandleMouseInterface(). The widget calls
    it from its Qt event handlers, synchronously, one call for each event
    that Qt delivers to the widget, whether or not the widget renders.
    Positions are in widget-local pixels, (0, 0) at the top left, as Qt
    reports them; buttons are Qt::MouseButton values (1 left, 2 right, 4
    middle, and Qt's further values).

    The handler may do its own work and call the widget's operations; it
    must not delete the widget from inside a call (the host uses
    deleteLater()).
*/
class HandleMouseInterface
{
public:
    /*!
        A mouse button was released over the widget, or after being pressed
        over it.

        \param button The released button, as its Qt::MouseButton value.
        \param x Horizontal position, widget-local pixels.
        \param y Vertical position, widget-local pixels.
    */
    virtual void MouseRelease(qint32 button, qint32 x, qint32 y) = 0;
    /*!
        A mouse button was pressed over the widget. For a double click the
        handler sees MousePress(), MouseRelease(), MouseDoubleClick() and
        MouseRelease(): Qt delivers the second press as a double click.

        \param button The pressed button, as its Qt::MouseButton value.
        \param x Horizontal position, widget-local pixels.
        \param y Vertical position, widget-local pixels.
    */
    virtual void MousePress(qint32 button, qint32 x, qint32 y) = 0;
    /*!
        A mouse button was pressed a second time within the double-click
        interval, in place of MousePress().

        \param button The button, as its Qt::MouseButton value.
        \param x Horizontal position, widget-local pixels.
        \param y Vertical position, widget-local pixels.
    */
    virtual void MouseDoubleClick(qint32 button, qint32 x, qint32 y) = 0;
    /*!
        The pointer moved. Mouse tracking is on, so this comes for every
        motion over the widget, with or without a button held; while a
        button is held Qt keeps sending motion outside the widget too, so
        positions can be negative or beyond the widget's size.

        \param x Horizontal position, widget-local pixels.
        \param y Vertical position, widget-local pixels.
    */
    virtual void MouseMove(qint32 x, qint32 y) = 0;
    /*!
        The wheel turned over the widget. The event then travels on to the
        widget's parent, so a scroll area that holds the widget scrolls as
        well.

        \param delta The wheel's angle delta along its dominant direction,
        in eighths of a degree (120 for one notch of a common wheel; for a
        vertical wheel, positive when turned away from the user): the value
        that Qt 5's QWheelEvent::delta() reports.
    */
    virtual void MouseWheel(qint32 delta) = 0;
    /*!
        A key was pressed or released while the widget had the keyboard
        focus. Every press and release that Qt delivers comes here,
        auto-repeats included; modifiers are not looked at. After a release
        the widget emits DirectX11Widget::keyReleased(). The widget keeps
        Qt's default focus policy; the host gives it one to get keys.

        \param virtualKey The event's native virtual key
        (QKeyEvent::nativeVirtualKey()): on Windows the virtual-key code (the
        A key is 0x41, the left arrow key \c VK_LEFT 0x25); on X11 the key
        symbol (keysym): \c a is 0x61, the left arrow key \c XK_Left 0xff51.
        It is 0 where the platform gives no native key, for example on Qt's
        offscreen platform and for events made without native data.
        \param pressed \c true for a press, \c false for a release.
        \param flags Always 0.
    */
    virtual void KeyInput(quint32 virtualKey, bool pressed, qint32 flags) = 0;

protected:
    /*!
        The widget never deletes an input handler: the destructor is
        protected and not virtual, and takes no virtual table slot.
    */
    ~HandleMouseInterface() = default;
};

#endif // DIRECTX11HOSTINTERFACES_H
