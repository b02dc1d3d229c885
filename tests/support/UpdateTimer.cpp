#include "UpdateTimer.h"

#include <DirectX11Widget.h>

#include <QtCore/qtimer.h>
#include <QtCore/qvariant.h>

// Matches the child by its exact class name and reads the timer through the property system, so
// renaming either class or property yields null here.
QTimer *updateTimerOf(const DirectX11Widget *widget)
{
    const auto children = widget->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QObject *child : children) {
        if (qstrcmp(child->metaObject()->className(), "DirectX11WidgetPrivate") == 0)
            return child->property("updateTimer").value<QTimer *>();
    }
    return nullptr;
}
