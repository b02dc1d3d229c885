#ifndef QUEUEDINPUT_H
#define QUEUEDINPUT_H

#include <QtCore/qglobal.h>

#include <functional>

QT_BEGIN_NAMESPACE
class QPoint;
class QWidget;
QT_END_NAMESPACE

// Queues a mouse move to the widget-local position, to be delivered by the
// event loop later, as input from the window system is: real input where
// the input injector reaches the platform's windows (the pointer moves
// there), else a mouse event posted to the widget.
void queueMouseMove(QWidget *widget, const QPoint &position);

// Posts what, to run once the event loop has taken the window system's next
// input in, before Qt delivers it: on Windows as the input message leaves
// the thread's queue (Qt delivers it after the posted events of that
// round); elsewhere at once. Each platform's is in a file of its own:
// NextInputWindows.cpp, NextInputGeneric.cpp.
void postWhenNextInputIsTakenIn(std::function<void()> what);

#endif // QUEUEDINPUT_H
