#include "QueuedInput.h"

#include <QtCore/qtimer.h>

// Queued input is a posted event here, or input that the X server sends:
// both reach the widget after the posted events that are waiting now.
void postWhenNextInputIsTakenIn(std::function<void()> what)
{
    QTimer::singleShot(0, std::move(what));
}
