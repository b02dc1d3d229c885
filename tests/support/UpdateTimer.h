#ifndef UPDATETIMER_H
#define UPDATETIMER_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

class DirectX11Widget;

// The widget's continuous-update timer, or null while continuous update is
// off: the one place where the tests reach it. The widget's private object
// publishes it as its property "updateTimer"; a test that looked for the
// widget's QTimer children would also find other timers of the widget.
QTimer *updateTimerOf(const DirectX11Widget *widget);

#endif // UPDATETIMER_H
