#include "DirectX11WidgetPrivate.h"

#include <QtCore/qcoreapplication.h>
#include <QtWidgets/qwidget.h>

DirectX11WidgetPrivate::DirectX11WidgetPrivate(QWidget *widget)
    : QObject(widget)
    , watcher(widget)
{
    watcher.watchTopLevel();
    m_clock.start();
}

DirectX11WidgetPrivate *DirectX11WidgetPrivate::find(const QWidget *widget)
{
    return widget->findChild<DirectX11WidgetPrivate *>(QString(), Qt::FindDirectChildrenOnly);
}

// The interval paces the frames, one an interval on the clock, rather than
// adding a wait after each: a timer that fires late (Wine's 1 ms timer fires
// about 840 times a second) or a frame that took longer than the interval
// leaves the next frame due when this one ends, and it follows at once.
// After a pause no debt is kept beyond one frame.
void DirectX11WidgetPrivate::noteFrameStart()
{
    const qint64 interval = qint64(updateInterval) * 1000000;
    m_frameDue = qMax(m_frameDue, m_clock.nsecsElapsed() - interval) + interval;
}

// The frame that follows at once comes from an event of low priority, so
// that the host's own events and timers that wait go first, and a firing of
// the timer before it asks for no second frame.
void DirectX11WidgetPrivate::followWhenDue()
{
    if (updateInterval == 0 || m_followUpPosted || m_clock.nsecsElapsed() < m_frameDue)
        return;
    m_followUpPosted = true;
    QCoreApplication::postEvent(this, new QEvent(followUpEvent()), Qt::LowEventPriority);
}

QEvent::Type DirectX11WidgetPrivate::followUpEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool DirectX11WidgetPrivate::event(QEvent *event)
{
    if (event->type() != followUpEvent())
        return QObject::event(event);
    m_followUpPosted = false;
    Q_EMIT followUpDue();
    return true;
}
