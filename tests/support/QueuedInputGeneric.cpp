/*
 * Posts a synthetic move straight to the widget's event queue and runs the callback from a
 * zero-delay timer, so neither takes effect before control returns to the event loop.
 */
#include "QueuedInput.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qwidget.h>

void queueMouseMove(QWidget *widget, const QPoint &position)
{
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseMove, position,
                                                        widget->mapToGlobal(position), Qt::NoButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

void postWhenNextInputIsTakenIn(std::function<void()> what)
{
    QTimer::singleShot(0, std::move(what));
}
