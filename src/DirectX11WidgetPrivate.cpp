#include "DirectX11WidgetPrivate.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtimer.h>

DirectX11WidgetPrivate::DirectX11WidgetPrivate(DirectX11Widget *widget)
    : QObject(widget)
    , watcher(widget)
    , q(widget)
{
    watcher.watchTopLevel();
    connect(&watcher, &TopLevelWatcher::windowStateChanged, q,
            &DirectX11Widget::updateTimerActivity);
    m_clock.start();
}

DirectX11WidgetPrivate *DirectX11WidgetPrivate::find(const DirectX11Widget *widget)
{
    return widget->findChild<DirectX11WidgetPrivate *>(QString(), Qt::FindDirectChildrenOnly);
}

DirectX11WidgetPrivate *DirectX11WidgetPrivate::get(DirectX11Widget *widget)
{
    DirectX11WidgetPrivate *d = find(widget);
    return d ? d : new DirectX11WidgetPrivate(widget);
}

QTimer *DirectX11WidgetPrivate::updateTimer() const
{
    return q->m_updateTimer;
}

// Continuous update's request for the next paint. While the widget renders
// on screen, the frame is painted at once, inside the timer's event, where
// no input waits: a posted request would cost the event loop a second round
// a frame. Where input waits, the request is posted behind it, so that the
// frame shows it. The first paint after a start, which only switches
// painting on screen, is posted. Either way a request of the host's own is a
// part of the same paint: Qt paints what is dirty and forgets it.
void DirectX11WidgetPrivate::tick()
{
    if (m_followUpPosted)
        return;
    if (!q->rendering() || !q->testAttribute(Qt::WA_PaintOnScreen)) {
        q->update();
        return;
    }
    switch (nextFrameBehindInput(inputOrder)) {
    case NextFrame::Now:
        noteFrameStart();
        q->repaint();
        followWhenDue();
        break;
    case NextFrame::AfterPostedEvents: q->update(); break;
    case NextFrame::AfterNextRound:
        QMetaObject::invokeMethod(q, QOverload<>::of(&QWidget::update), Qt::QueuedConnection);
        break;
    }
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

// The follow-up is a tick of the widget's own, which the timer's resting
// cancels as it does the timer's.
bool DirectX11WidgetPrivate::event(QEvent *event)
{
    if (event->type() != followUpEvent())
        return QObject::event(event);
    m_followUpPosted = false;
    if (q->m_updateTimer && q->m_updateTimer->isActive())
        tick();
    return true;
}
