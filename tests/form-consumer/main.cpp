#include "ui_HostDialog.h"

#include <DirectX11Widget.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdialog.h>

#include <cstdio>

// Builds the form and checks that the widget it holds is a working,
// unbound DirectX11Widget of the Qt this program was compiled with. Built
// by qmake and through pkg-config; exits non-zero when anything is off.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    Ui::Dialog ui;
    ui.setupUi(&dialog);

    DirectX11Widget *view = ui.directX11Widget;
    const bool sameQt = QByteArray(qVersion()).startsWith(QT_VERSION_STR);
    const bool ok = sameQt && qobject_cast<DirectX11Widget *>(view) == view
                    && view->objectName() == QLatin1String("directX11Widget")
                    && view->parentWidget() == &dialog && view->size() == QSize(120, 100)
                    && view->toolTip() == QLatin1String("A DirectX 11 view")
                    && view->internalWinId() != 0 && view->GetViewId() == -1
                    && view->paintEngine() == nullptr;
    std::printf("form-consumer (Qt %s): %s\n", qVersion(),
                ok ? "the form holds a working DirectX11Widget" : "FAILED");
    return ok ? 0 : 1;
}
