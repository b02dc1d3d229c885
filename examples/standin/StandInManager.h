#ifndef STANDINMANAGER_H
#define STANDINMANAGER_H

#include "HostInterfaceBases.h"
#include "NativeWindowPresenter.h"

#include <QtCore/qhash.h>

class StandInRenderer;

// The stand-in rendering library's manager. It keeps the attached windows by
// handle, gives a window a view id when its renderer is set, and on
// RenderWindow has that renderer draw a frame at the window's current size
// and presents it into the window.
class StandInManager : public Direct3D11ManagerBase
{
public:
    virtual ~StandInManager() = default;

    void AttachWindow(WId window) override;
    void DetachWindow(WId window) override;
    void RenderWindow(WId window) override;
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override;
    qint32 LookupViewId(WId window) override;

    bool isAttached(WId window) const { return m_windows.contains(window); }
    StandInRenderer *renderer(WId window) const { return m_windows.value(window).renderer; }
    quint64 framesPresented() const { return m_framesPresented; }
    const NativeWindowPresenter &presenter() const { return m_presenter; }

private:
    struct AttachedWindow
    {
        StandInRenderer *renderer = nullptr;
        qint32 viewId = -1;
    };

    QHash<WId, AttachedWindow> m_windows;
    NativeWindowPresenter m_presenter;
    qint32 m_nextViewId = 0;
    quint64 m_framesPresented = 0;
};

#endif // STANDINMANAGER_H
