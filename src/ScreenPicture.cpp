#include "ScreenPicture.h"

#include "WindowSystem.h"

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
// other window of the application that is shown, above or below (Qt does
// not tell their order), so that no other window's pixels are taken for the
// widget's. Windows of other applications cannot be known.
QRegion shownArea(const QWidget *widget, const QScreen *screen)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    QRegion area = widget->visibleRegion().translated(origin) & screen->geometry();
    const QWindow *own = widget->window()->windowHandle();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows) {
        if (window != own && window->isVisible() && window->type() != Qt::Desktop
            && !(window->windowStates() & Qt::WindowMinimized))
            area -= window->frameGeometry();
    }
    return area;
}
} // namespace

// The screen's picture of the widget's area, not one of its native window:
// Windows' GDI reads a top-level window that a flip-model swap chain
// presents into as it was before the first frame (measured under Wine), the
// screen as it is.
void paintScreenPicture(QPainter &painter, const QWidget *widget)
{
    if (!hasWindowSystem() || !isShown(widget))
        return;
    QScreen *screen = widget->screen();
    const QRegion area = shownArea(widget, screen);
    if (area.isEmpty())
        return;
    const QRect bounds = area.boundingRect();
    const QPoint onScreen = bounds.topLeft() - screen->geometry().topLeft();
    const QPixmap shot = screen->grabWindow(0, onScreen.x(), onScreen.y(), bounds.width(),
                                            bounds.height());
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    painter.save();
    painter.setClipRegion(area.translated(-origin));
    painter.drawPixmap(QRect(bounds.topLeft() - origin, bounds.size()), shot);
    painter.restore();
}
