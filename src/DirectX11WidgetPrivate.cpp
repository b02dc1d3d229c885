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

void DirectX11WidgetPrivate::noteFrameStart()
{
    m_pace.frameStarts(m_clock.nsecsElapsed(), qint64(updateInterval) * 1000000);
}

// The frame that follows at once comes from an event of low priority, so
// that the host's own events and timers that wait go first, and a firing of
// the timer before it asks for no second frame.
void DirectX11WidgetPrivate::followWhenDue()
{
    if (updateInterval == 0 || m_followUpPosted || !m_pace.isNextFrameDue(m_clock.nsecsElapsed()))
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
