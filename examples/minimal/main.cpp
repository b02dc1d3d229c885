#include "ClearManager.h"

#include <DirectX11Widget.h>

#include <QtCore/qtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <cstdlib>

namespace {
bool sameColour(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

// Exits the event loop with 0 when the screen shows the renderer's colour
// in the middle of the view, with 1 otherwise.
void checkScreen(const DirectX11Widget &view, const ClearRenderer &renderer, int frames)
{
    const QPoint origin = view.mapToGlobal(QPoint(0, 0));
    const QImage picture = view.screen()
                               ->grabWindow(0, origin.x(), origin.y(), view.width(), view.height())
                               .toImage();
    const QColor seen = picture.pixelColor(picture.rect().center());
    std::printf("minimalhost: %d frames, the view's middle shows %s\n", frames,
                qPrintable(seen.name()));
    QCoreApplication::exit(sameColour(seen, renderer.colour()) ? 0 : 1);
}
} // namespace

// A minimal host: one DirectX11Widget as a window, whose frames the manager
// of ClearManager.h draws. With --check it stops after 30 frames on the
// screen and exits with 0 only when the screen shows the renderer's colour
// in the middle of the view, as the project's package tests run it; with 1
// when 30 frames have not come within a minute.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const bool check = application.arguments().contains(QStringLiteral("--check"));

    ClearManager manager;
    ClearRenderer renderer(QColor(0x33, 0x66, 0xcc));
    DirectX11Widget view;
    view.setWindowTitle(QStringLiteral("minimalhost"));
    view.resize(320, 240);
    // The manager first: binding the renderer then starts rendering. A
    // renderer bound before any manager starts nothing until StartUp().
    view.SetD3D11Manager(&manager);
    view.SetD3D11CallbackInterface(&renderer);
    view.setContinuousUpdate(true);

    // Frames count once the window is on the screen: Qt may paint a window
    // before the window system shows it.
    int frames = 0;
    QObject::connect(&view, &DirectX11Widget::viewUpdated, &application, [&] {
        if (check && view.windowHandle()->isExposed() && ++frames == 30)
            QTimer::singleShot(0, &application, [&] { checkScreen(view, renderer, frames); });
    });
    if (check) {
        QTimer::singleShot(60000, &application, [] {
            std::printf("minimalhost: no 30 frames on the screen within a minute\n");
            QCoreApplication::exit(1);
        });
    }
    view.show();
    const int status = application.exec();
    // Before the widget, the manager and the renderer go.
    view.shutdown();
    return status;
}
