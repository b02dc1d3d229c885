#include "UpdateTimer.h"

#include <DirectX11Widget.h>
#include <DirectX11WidgetPrivate.h>

#include <QtCore/qtimer.h>

QTimer *updateTimerOf(const DirectX11Widget *widget)
{
    const DirectX11WidgetPrivate *d = DirectX11WidgetPrivate::find(widget);
    return d ? d->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
