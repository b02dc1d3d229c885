#ifndef QUEUEDINPUT_H
#define QUEUEDINPUT_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QPoint;
class QWidget;
QT_END_NAMESPACE

// Queues a mouse move to the widget-local position, to be delivered by the
// event loop later, as input from the window system is: real input where
// the input injector reaches the platform's windows (the pointer moves
// there), else a mouse event posted to the widget.
void queueMouseMove(QWidget *widget, const QPoint &position);

#endif // QUEUEDINPUT_H
