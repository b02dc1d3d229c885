#include "ui_HostForm.h"

#include <DirectX11Widget.h>

#include <QtWidgets/qapplication.h>

#include <cstdio>

// Builds the form and checks that the widget it holds is a working,
// unbound DirectX11Widget. Exits non-zero when anything is off.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget form;
    Ui::HostForm ui;
    ui.setupUi(&form);

    DirectX11Widget *view = ui.directX11Widget;
    const bool ok = qobject_cast<DirectX11Widget *>(view) == view && view->parentWidget() == &form
                    && view->toolTip() == QLatin1String("A DirectX 11 view")
                    && view->internalWinId() != 0 && view->GetViewId() == -1
                    && view->paintEngine() == nullptr;
    std::printf("consumer: %s\n", ok ? "the form holds a working DirectX11Widget" : "FAILED");
    return ok ? 0 : 1;
}
