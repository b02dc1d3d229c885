#ifndef STANDINMANAGERBASE_H
#define STANDINMANAGERBASE_H

#include <DirectX11HostInterfaceDefaults.h>

#include <QtCore/qhash.h>
#include <QtGui/qimage.h>

// What every manager of the stand-in rendering library shares: the attached
// windows kept by handle, the renderer set for each and the view id it was
// given. A window gets a view id when a renderer this manager can draw with
// is set for it; the ids count up from 0 and are never reused. How a frame
// is drawn and where it goes is the concrete manager's business.
class StandInManagerBase : public Direct3D11ManagerDefaults
{
public:
    void AttachWindow(WId window) override;
    void DetachWindow(WId window) override;
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override;
    qint32 LookupViewId(WId window) override;

    bool isAttached(WId window) const { return m_windows.contains(window); }
    quint64 framesPresented() const { return m_framesPresented; }

    // Whether presented frames reach the window system's screen, where a
    // screenshot of the screen finds them.
    virtual bool presentsToScreen() const = 0;
    // The last frame presented into the window, when the manager keeps it;
    // null otherwise.
    virtual QImage lastFrame(WId window) const = 0;

protected:
    struct AttachedWindow
    {
        tavrin::dx11::Direct3D11CallbackInterface *renderer = nullptr;
        qint32 viewId = -1;
    };

    ~StandInManagerBase() = default;

    // The window's entry, or null when it is not attached.
    const AttachedWindow *attachedWindow(WId window) const;
    void countPresentedFrame() { ++m_framesPresented; }

    // Renderers this manager cannot draw with are kept as no renderer.
    virtual bool canDrawWith(tavrin::dx11::Direct3D11CallbackInterface *renderer) const = 0;
    // Called after the window was detached, to let go of what belongs to it.
    virtual void releaseWindow(WId window) = 0;

private:
    QHash<WId, AttachedWindow> m_windows;
    qint32 m_nextViewId = 0;
    quint64 m_framesPresented = 0;
};

#endif // STANDINMANAGERBASE_H
