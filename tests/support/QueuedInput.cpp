/*
 * Moves the real pointer through one injector, built on the first call and shared by later ones,
 * when it is valid, and otherwise posts a MouseMove with no buttons held.
 */
#include "QueuedInput.h"

#include <InputInjector.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qwidget.h>

void queueMouseMove(QWidget *widget, const QPoint &position)
{
    const QPoint global = widget->mapToGlobal(position);
    static InputInjector injector;
    if (injector.isValid()) {
        injector.moveTo(global);
        return;
    }
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseMove, position, global,
                                                        Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}
