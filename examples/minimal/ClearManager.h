#ifndef CLEARMANAGER_H
#define CLEARMANAGER_H

#include <DirectX11HostInterfaceDefaults.h>

#include <QtGui/qcolor.h>

#include <map>
#include <memory>

// The renderer: what the manager draws into a window, here one colour. It
// keeps nothing per view, so it has nothing to release.
class ClearRenderer : public Direct3D11CallbackDefaults
{
public:
    explicit ClearRenderer(const QColor &colour)
        : m_colour(colour)
    {
    }

    QColor colour() const { return m_colour; }
    void ReleaseView(qint32) override {}

private:
    QColor m_colour;
};

// The manager: fills each attached window with its renderer's colour on
// every frame, with Direct3D 11 on Windows (ClearManagerDirect3D11.cpp) and
// with xcb on X11 (ClearManagerXcb.cpp). It draws with renderers of its own
// kind only, as a rendering library draws with its own.
class ClearManager : public Direct3D11ManagerDefaults
{
public:
    ClearManager();
    ~ClearManager();

    void AttachWindow(WId window) override;
    void DetachWindow(WId window) override;
    void RenderWindow(WId window) override;
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override;
    qint32 LookupViewId(WId window) override;

private:
    struct Device;  // what the platform keeps for every window
    struct Surface; // and for one
    struct View
    {
        View();
        ~View();
        qint32 id = -1;
        ClearRenderer *renderer = nullptr;
        std::unique_ptr<Surface> surface;
    };

    void fill(WId window, View &view);

    std::unique_ptr<Device> m_device;
    std::map<WId, View> m_views;
    qint32 m_nextViewId = 0;
};

#endif // CLEARMANAGER_H
