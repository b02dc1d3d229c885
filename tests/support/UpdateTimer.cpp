/*
 * Looks up a widget's direct QTimer child, null without one.
 */
#include "UpdateTimer.h"

#include <DirectX11Widget.h>

#include <QtCore/qtimer.h>

QTimer *updateTimerOf(const DirectX11Widget *widget)
{
    return widget->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}
