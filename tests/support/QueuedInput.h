#ifndef QUEUEDINPUT_H
#define QUEUEDINPUT_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QPoint;
class QWidget;
QT_END_NAMESPACE

// Queues a mouse move to the widget-local position, to be delivered by the
// event loop later, as input from the window system is. On Windows it is
// real input, put into the thread's input queue with SendInput (the pointer
// moves there); elsewhere a mouse event posted to the widget. Each
// platform's is in a file of its own: QueuedInputWindows.cpp,
// QueuedInputGeneric.cpp.
void queueMouseMove(QWidget *widget, const QPoint &position);

#endif // QUEUEDINPUT_H
