#ifndef SCREENPICTURE_H
#define SCREENPICTURE_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QWidget;
QT_END_NAMESPACE

// Paints, over what the painter holds, what the screen shows of the widget
// where the screen shows the widget itself: the parts that its ancestors
// clip away, that lie off the widget's screen or that another window of the
// application on that screen covers (on a scaled screen, with every device
// pixel that the other window may reach) are left as they are. Nothing is
// painted without a window system, nor while the widget cannot be seen or
// its window is not exposed.
void paintScreenPicture(QPainter &painter, const QWidget *widget);

#endif // SCREENPICTURE_H
