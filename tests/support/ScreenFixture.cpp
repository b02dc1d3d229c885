/*
 * Maps the widget's rectangle to global coordinates for grab().
 */
#include "ScreenFixture.h"

#include <QtWidgets/qwidget.h>

QImage ScreenFixture::grabWidget(const QWidget *widget) const
{
    return grab(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}
