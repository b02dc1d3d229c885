/*
 * Renders a widget into an RGB32 image by one of three Qt routes, so the same pixel checks can run
 * on each.
 */
#include "WidgetPicture.h"

#include <QtGui/qpixmap.h>
#include <QtWidgets/qwidget.h>

namespace WidgetPicture {

QList<QPair<const char *, Kind>> kinds()
{
    return {{"grab()", Kind::Grab},
            {"grab() of the window", Kind::GrabOfWindow},
            {"render()", Kind::Render}};
}

QImage take(QWidget *widget, Kind kind)
{
    switch (kind) {
    case Kind::Grab: return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    case Kind::GrabOfWindow: {
        QWidget *window = widget->window();
        // A child at (40, 30) sized 300x200 cuts just that rectangle from its window.
        const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
        return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
    case Kind::Render: {
        // At the screen's pixels, as a host makes a sharp picture.
        const qreal ratio = widget->devicePixelRatioF();
        // At a ratio of 1.5, a 200x100 widget gets 300x150 pixels.
        QImage image(widget->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        widget->render(&image);
        return image;
    }
    }
    return QImage();
}

} // namespace WidgetPicture
