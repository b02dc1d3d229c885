#include "ui_HostForm.h"

#include <DirectX11HostInterfaceDefaults.h>
#include <DirectX11Widget.h>

#include <QtCore/qhash.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <cstring>

static_assert(DIRECTX11WIDGET_VERSION
                  == DIRECTX11WIDGET_VERSION_CHECK(CONSUMER_PACKAGE_VERSION_MAJOR,
                                                   CONSUMER_PACKAGE_VERSION_MINOR,
                                                   CONSUMER_PACKAGE_VERSION_PATCH),
              "the headers' DIRECTX11WIDGET_VERSION is the package's version");

namespace {
// The smallest manager a host's rendering library can write: the reserved
// operations come from the installed defaults, a view id for each attached
// window, and no frames.
class MinimalManager : public Direct3D11ManagerDefaults
{
public:
    void AttachWindow(WId window) override { m_views.insert(window, m_views.size()); }
    void DetachWindow(WId window) override { m_views.remove(window); }
    void RenderWindow(WId) override {}
    void SetWindowRenderer(WId, tavrin::dx11::Direct3D11CallbackInterface *, qint32) override {}
    qint32 LookupViewId(WId window) override { return m_views.value(window, -1); }

private:
    QHash<WId, qint32> m_views;
};

class MinimalRenderer : public Direct3D11CallbackDefaults
{
public:
    void ReleaseView(qint32) override {}
};
} // namespace

// Builds the form and checks that the widget it holds is a working,
// unbound DirectX11Widget, which attaches its window to a manager built on
// the installed defaults and detaches it again, and that the headers name
// the package's version. Exits non-zero when anything is off.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget form;
    Ui::HostForm ui;
    ui.setupUi(&form);

    DirectX11Widget *view = ui.directX11Widget;
    const bool formOk = qobject_cast<DirectX11Widget *>(view) == view
                        && view->parentWidget() == &form
                        && view->toolTip() == QLatin1String("A DirectX 11 view")
                        && view->internalWinId() != 0 && view->GetViewId() == -1
                        && view->paintEngine() == nullptr;

    MinimalManager manager;
    MinimalRenderer renderer;
    view->SetD3D11Manager(&manager);
    view->SetD3D11CallbackInterface(&renderer);
    const bool attached = view->GetViewId() == 0;
    view->shutdown();
    const bool versionOk = std::strcmp(DIRECTX11WIDGET_VERSION_STR, CONSUMER_PACKAGE_VERSION) == 0;
    const bool ok = formOk && attached && view->GetViewId() == -1 && versionOk;
    std::printf("consumer: %s\n",
                ok ? "the form holds a working DirectX11Widget, bound to a minimal manager"
                   : "FAILED");
    return ok ? 0 : 1;
}
