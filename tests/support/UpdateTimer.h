#ifndef UPDATETIMER_H
#define UPDATETIMER_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

class DirectX11Widget;

// The widget's continuous-update timer, or null while continuous update is
// off: the one place where the tests reach it, as the widget's one direct
// QTimer child.
QTimer *updateTimerOf(const DirectX11Widget *widget);

#endif // UPDATETIMER_H
