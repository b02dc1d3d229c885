#include <DirectX11Widget.h>

#include <QtWidgets/qapplication.h>

#include <cstdio>

// The host's own test: the widget of the library that the host builds works,
// and belongs to the host's Qt. Exits non-zero when anything is off.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    DirectX11Widget view;
    const bool ok = QByteArray(qVersion()).startsWith(QT_VERSION_STR) && view.internalWinId() != 0
                    && view.GetViewId() == -1 && view.paintEngine() == nullptr;
    std::printf("subproject host (Qt %s): %s\n", qVersion(), ok ? "the widget works" : "FAILED");
    return ok ? 0 : 1;
}
