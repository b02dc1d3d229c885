#include "ScreenPicture.h"

#include "WindowSystem.h"

#include <QtCore/qmath.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

namespace {
bool isShown(const QWidget *widget)
{
    const QWindow *window = widget->windowHandle();
    return canBeSeen(widget) && window && window->isExposed();
}

// The widget's area that shows on the screen, in the screen's coordinates:
// what its ancestors and siblings leave of it, on its screen, less every
// other window of the application that is shown on the same screen, above
// or below (Qt does not tell their order), so that no other window's pixels
// are taken for the widget's. Another X screen is a screen of its own,
// whose windows share the coordinates but cover nothing here. Windows of
// other applications cannot be known.
QRegion shownArea(const QWidget *widget, const QScreen *screen)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    QRegion area = widget->visibleRegion().translated(origin) & screen->geometry();
    const QWindow *own = widget->window()->windowHandle();
    const QList<QScreen *> desktop = screen->virtualSiblings();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows) {
        if (window != own && window->isVisible() && window->type() != Qt::Desktop
            && !(window->windowStates() & Qt::WindowMinimized)
            && desktop.contains(window->screen()))
            area -= window->frameGeometry();
    }
    return area;
}

// How far, in device pixels, the screen may show an edge from where the
// logical geometry puts it. Qt keeps geometry in logical pixels and rounds
// each native window's position and size to device pixels on its own, each
// rounding moving an edge by up to half a device pixel: the covering
// window's position and size, and the position of each native window from
// the widget up to its top-level. (Measured at 1.5: a cover's edge one
// device pixel beyond its logical geometry rounded outward, a clip edge of
// a scroll area in a scroll area two.)
int roundingReach(const QWidget *widget, qreal ratio)
{
    if (ratio == 1)
        return 0;
    int roundings = 2;
    for (const QWidget *native = widget; native; native = native->nativeParentWidget())
        ++roundings;
    return (roundings + 1) / 2;
}

// The whole pixels of the painter's device that a rectangle of the widget
// touches, and those within reach of it.
QRect devicePixelsNear(const QPainter &painter, const QRect &rect, int reach)
{
    const QRectF mapped = painter.deviceTransform().mapRect(QRectF(rect));
    return QRect(QPoint(qFloor(mapped.left()), qFloor(mapped.top())),
                 QPoint(qCeil(mapped.right()) - 1, qCeil(mapped.bottom()) - 1))
        .adjusted(-reach, -reach, reach, reach);
}

// The part of the widget that surely shows on screen, in whole pixels of the
// painter's device: the covered parts take every device pixel that they
// touch or may reach.
QRegion shownDevicePixels(const QPainter &painter, const QWidget *widget, const QRegion &shown)
{
    const int reach = roundingReach(widget, widget->devicePixelRatioF());
    QRegion pixels(devicePixelsNear(painter, widget->rect(), 0));
    const QRegion covered = QRegion(widget->rect()) - shown;
    for (const QRect &rect : covered)
        pixels -= devicePixelsNear(painter, rect, reach);
    return pixels;
}

// Clips the painter to a region of its device's pixels, whatever it
// transforms; the clip stays where it is when the transform comes back.
void clipToDevicePixels(QPainter &painter, const QRegion &pixels)
{
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted() * world);
    painter.setClipRegion(pixels);
    painter.setWorldTransform(world);
}

// Qt's xcb platform reads the screen at a window's own place when it is
// given the window: where the X server put the widget's native window,
// whatever Qt's rounding to device pixels made of its logical position, and
// the whole of it, on the screen or not. Elsewhere the screen is read at the
// widget's logical position, within the screen: Qt's windows platform would
// read the window itself, and Windows' GDI reads a top-level window that a
// flip-model swap chain presents into as it was before the first frame, the
// screen as it is; a rectangle that leaves the screen reads all black
// (both measured under Wine).
bool readsTheScreenAtTheWindow()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// What the screen shows over a rectangle of the widget.
QPixmap screenShot(const QWidget *widget, QScreen *screen, const QRect &rect)
{
    if (readsTheScreenAtTheWindow())
        return screen->grabWindow(widget->windowHandle()->winId(), rect.x(), rect.y(), rect.width(),
                                  rect.height());
    const QPoint onScreen = widget->mapToGlobal(rect.topLeft()) - screen->geometry().topLeft();
    return screen->grabWindow(0, onScreen.x(), onScreen.y(), rect.width(), rect.height());
}
} // namespace

void paintScreenPicture(QPainter &painter, const QWidget *widget)
{
    if (!hasWindowSystem() || !isShown(widget))
        return;
    QScreen *screen = widget->screen();
    const QRegion area = shownArea(widget, screen);
    if (area.isEmpty())
        return;
    const QRegion shown = area.translated(-widget->mapToGlobal(QPoint(0, 0)));
    const QRect read = readsTheScreenAtTheWindow() ? widget->rect() : shown.boundingRect();
    const QPixmap shot = screenShot(widget, screen, read);
    painter.save();
    clipToDevicePixels(painter, shownDevicePixels(painter, widget, shown));
    painter.drawPixmap(read, shot);
    painter.restore();
}
