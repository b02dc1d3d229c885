#ifndef DIRECTX11HOSTINTERFACES_H
#define DIRECTX11HOSTINTERFACES_H

#include <QtCore/qglobal.h>
#include <QtGui/qwindowdefs.h>

// The interfaces that the host's rendering library implements. That library
// was compiled against this exact layout: every operation's position in
// declaration order is its virtual table slot. Operations that the widget
// never calls are kept as reserved placeholders so that the ones it does call
// stay in their slots. Do not reorder, insert, overload or remove anything.
//
// The widget never deletes these objects; the protected, non-virtual
// destructors say so and keep a destructor out of the virtual table.

namespace tavrin {
namespace dx11 {

class Direct3D11CallbackInterface
{
public:
    virtual void ReservedCallbackOperation1() = 0;
    virtual void ReservedCallbackOperation2() = 0;
    virtual void ReservedCallbackOperation3() = 0;
    virtual void ReleaseView(qint32 viewId) = 0;

protected:
    ~Direct3D11CallbackInterface() = default;
};

class Direct3D11ManagerInterface
{
public:
    virtual void AttachWindow(WId window) = 0;
    virtual void DetachWindow(WId window) = 0;
    virtual void ReservedManagerOperation3() = 0;
    virtual void RenderWindow(WId window) = 0;
    virtual void SetWindowRenderer(WId window, Direct3D11CallbackInterface *renderer, qint32 viewId)
        = 0;
    virtual void ReservedManagerOperation6() = 0;
    virtual void ReservedManagerOperation7() = 0;
    virtual void ReservedManagerOperation8() = 0;
    virtual void ReservedManagerOperation9() = 0;
    virtual void ReservedManagerOperation10() = 0;
    virtual void ReservedManagerOperation11() = 0;
    virtual qint32 LookupViewId(WId window) = 0;

protected:
    ~Direct3D11ManagerInterface() = default;
};

} // namespace dx11
} // namespace tavrin

class HandleMouseInterface
{
public:
    virtual void MouseRelease(qint32 button, qint32 x, qint32 y) = 0;
    virtual void MousePress(qint32 button, qint32 x, qint32 y) = 0;
    virtual void MouseDoubleClick(qint32 button, qint32 x, qint32 y) = 0;
    virtual void MouseMove(qint32 x, qint32 y) = 0;
    virtual void MouseWheel(qint32 delta) = 0;
    // flags is always 0 when the widget calls it.
    virtual void KeyInput(quint32 virtualKey, bool pressed, qint32 flags) = 0;

protected:
    ~HandleMouseInterface() = default;
};

#endif // DIRECTX11HOSTINTERFACES_H
