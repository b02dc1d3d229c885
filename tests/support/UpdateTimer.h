#ifndef UPDATETIMER_H
#define UPDATETIMER_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

class DirectX11Widget;

// The widget's continuous-update timer, or null while continuous update is
// off: the one place where the tests reach it, as the child of the widget's
// private object. A test that uses it links the tests' build of the
// library, which exports the private object's class.
QTimer *updateTimerOf(const DirectX11Widget *widget);

#endif // UPDATETIMER_H
