/*!
    \file DirectX11HostInterfaces.h
    \brief The interfaces that the host's rendering library implements and
    DirectX11Widget calls: the manager, the renderer and the input handler.

    The widget calls them on the GUI thread only, synchronously, from inside
    its public operations and event handlers, and never creates, copies or
    deletes them. \ref manager "Writing a manager" tells what each must do;
    every call, in order, is in \ref manager_sequences "the calls, in order".
*/

#ifndef DIRECTX11HOSTINTERFACES_H
#define DIRECTX11HOSTINTERFACES_H

#include "DirectX11WidgetQtMajor.h"

#include <QtCore/qglobal.h>
#include <QtGui/qwindowdefs.h>

// The host's rendering library was compiled against this exact layout: each
// operation's position in declaration order is its virtual table slot. Do
// not reorder, insert, overload or remove anything; operations the widget
// never calls are reserved placeholders that keep the others in place. The
// protected, non-virtual destructors keep a destructor out of the tables.

//! The host's rendering library.
namespace tavrin {
//! The Direct3D 11 interfaces of the host's rendering library.
namespace dx11 {

/*!
    \brief A renderer: the callback object that the manager draws a window's
    frames with. The widget only passes it on, and calls ReleaseView().
*/
class Direct3D11CallbackInterface
{
public:
    //! Reserved; never called.
    virtual void ReservedCallbackOperation1() = 0;
    //! Reserved; never called.
    virtual void ReservedCallbackOperation2() = 0;
    //! Reserved; never called.
    virtual void ReservedCallbackOperation3() = 0;
    /*!
        The renderer leaves the widget's window: free what belongs to the
        view. Comes before the manager's DetachWindow() of the window.

        \param viewId The manager's view id of the window, 0 or more.
    */
    virtual void ReleaseView(qint32 viewId) = 0;

protected:
    //! The widget never deletes a renderer.
    ~Direct3D11CallbackInterface() = default;
};

/*!
    \brief The manager: renders with Direct3D 11 into the native windows
    handed to it (\c WId: the \c HWND on Windows, the X window id on X11).
*/
class Direct3D11ManagerInterface
{
public:
    /*!
        Starts using \a window; SetWindowRenderer() for it follows at once.

        \param window The widget's native window handle.
    */
    virtual void AttachWindow(WId window) = 0;
    /*!
        Ends the manager's use of \a window. Must be harmless for a window
        never attached, for a second call in a row, and for a window Qt has
        already destroyed.

        \param window The widget's native window handle, possibly unknown to
        the manager or gone.
    */
    virtual void DetachWindow(WId window) = 0;
    //! Reserved; never called.
    virtual void ReservedManagerOperation3() = 0;
    /*!
        Draws and presents one frame into \a window, synchronously, at the
        window's current size. Called inside the widget's paint event: do not
        delete the widget, call its binding operations or run the event loop.

        \param window The widget's native window handle, attached.
    */
    virtual void RenderWindow(WId window) = 0;
    /*!
        Sets the renderer that draws \a window's frames.

        \param window The widget's native window handle, just attached.
        \param renderer The bound renderer, or \c nullptr before the host
        bound one (the widget then asks for no frame).
        \param viewId Always -1: the manager assigns view ids.
    */
    virtual void SetWindowRenderer(WId window, Direct3D11CallbackInterface *renderer, qint32 viewId)
        = 0;
    //! Reserved; never called.
    virtual void ReservedManagerOperation6() = 0;
    //! Reserved; never called.
    virtual void ReservedManagerOperation7() = 0;
    //! Reserved; never called.
    virtual void ReservedManagerOperation8() = 0;
    //! Reserved; never called.
    virtual void ReservedManagerOperation9() = 0;
    //! Reserved; never called.
    virtual void ReservedManagerOperation10() = 0;
    //! Reserved; never called.
    virtual void ReservedManagerOperation11() = 0;
    /*!
        Answers the view id of \a window, for any handle, attached or not,
        changing nothing.

        \param window The widget's native window handle.
        \return The view id, 0 or more, or a negative number for no view.
    */
    virtual qint32 LookupViewId(WId window) = 0;

protected:
    //! The widget never deletes a manager.
    ~Direct3D11ManagerInterface() = default;
};

} // namespace dx11
} // namespace tavrin

/*!
    \brief The input handler: receives the widget's mouse, wheel and key
    input, one call for each event Qt delivers, whether or not it renders.

    Positions are widget-local, logical pixels as Qt reports them; buttons
    are Qt::MouseButton values (1 left, 2 right, 4 middle).
*/
class HandleMouseInterface
{
public:
    /*!
        A mouse button was released.

        \param button The button, as its Qt::MouseButton value.
        \param x Horizontal position.
        \param y Vertical position.
    */
    virtual void MouseRelease(qint32 button, qint32 x, qint32 y) = 0;
    /*!
        A mouse button was pressed; a second press within the double-click
        interval comes as MouseDoubleClick() instead.

        \param button The button, as its Qt::MouseButton value.
        \param x Horizontal position.
        \param y Vertical position.
    */
    virtual void MousePress(qint32 button, qint32 x, qint32 y) = 0;
    /*!
        A mouse button was pressed a second time, in place of MousePress().

        \param button The button, as its Qt::MouseButton value.
        \param x Horizontal position.
        \param y Vertical position.
    */
    virtual void MouseDoubleClick(qint32 button, qint32 x, qint32 y) = 0;
    /*!
        The pointer moved, with or without a button held (mouse tracking is
        on); with a button held positions may lie outside the widget.

        \param x Horizontal position.
        \param y Vertical position.
    */
    virtual void MouseMove(qint32 x, qint32 y) = 0;
    /*!
        The wheel turned; the event then travels on to the widget's parent.

        \param delta The angle delta along the dominant direction, in eighths
        of a degree (120 a notch), as Qt 5's QWheelEvent::delta() reports it.
    */
    virtual void MouseWheel(qint32 delta) = 0;
    /*!
        A key was pressed or released while the widget had focus,
        auto-repeats included.

        \param virtualKey The event's native virtual key: the virtual-key code
        on Windows (A is 0x41), the key symbol on X11 (a is 0x61), 0 where
        the platform gives none.
        \param pressed \c true for a press, \c false for a release.
        \param flags Always 0.
    */
    virtual void KeyInput(quint32 virtualKey, bool pressed, qint32 flags) = 0;

protected:
    //! The widget never deletes an input handler.
    ~HandleMouseInterface() = default;
};

#endif // DIRECTX11HOSTINTERFACES_H
