#include "DirectX11WidgetPrivate.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtimer.h>
#include <QtGui/qwindow.h>

using tavrin::dx11::Direct3D11CallbackInterface;
using tavrin::dx11::Direct3D11ManagerInterface;

Q_LOGGING_CATEGORY(lcDirectX11Widget, "directx11widget")

namespace {
// Passed to SetWindowRenderer: the widget never picks a view id itself.
constexpr qint32 NoViewId = -1;

// The manager renders the window with the renderer from now on.
void attachWindow(Direct3D11ManagerInterface *manager, Direct3D11CallbackInterface *renderer,
                  WId window)
{
    manager->AttachWindow(window);
    manager->SetWindowRenderer(window, renderer, NoViewId);
}
} // namespace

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

// The native window that exists now, or 0. While Qt reparents the widget it
// announces an id of 0 for a moment although the window lives on: the
// platform window tells the two apart.
WId DirectX11WidgetPrivate::liveNativeWindow(const QWidget *widget)
{
    const QWindow *window = widget->windowHandle();
    return window && window->handle() ? window->winId() : 0;
}

// The manager stops using the window: the renderer's view, when the manager
// knows one, is released first, then the window is detached. Without a
// window there is nothing the manager could know: no call names window 0.
void DirectX11WidgetPrivate::releaseWindow(Direct3D11ManagerInterface *manager,
                                           Direct3D11CallbackInterface *renderer, WId window)
{
    if (!manager || window == 0)
        return;
    const qint32 viewId = manager->LookupViewId(window);
    if (renderer && viewId >= 0)
        renderer->ReleaseView(viewId);
    manager->DetachWindow(window);
}

// Hands the manager the widget's native window with the renderer, and counts
// the widget started. While the manager is called the widget counts as not
// started, so that a window that Qt replaces meanwhile (a host that changes
// its window's flags inside AttachWindow) is only noted; once the calls
// return it is attached in place of the one they began with. Without a
// native window the widget is only counted started: the next window is
// attached when Qt makes it.
void DirectX11WidgetPrivate::attachNativeWindow(DirectX11Widget *q)
{
    q->m_started = false;
    WId attached = 0;
    while (attached != q->m_nativeWindow) {
        releaseWindow(q->m_manager, q->m_renderer, attached);
        attached = q->m_nativeWindow;
        if (attached != 0)
            attachWindow(q->m_manager, q->m_renderer, attached);
    }
    q->m_started = true;
}

// The widget takes its live native window; a started one hands it to the
// manager in place of the one the manager has. Between a window's end and
// the next one the widget has no window: it stays started, renders nothing
// and continuous update rests. The new window is painted once Qt has finished creating it:
// while Qt tells of it, it is still building what painting needs, so the
// request is posted.
void DirectX11WidgetPrivate::followNativeWindow(DirectX11Widget *q)
{
    const bool started = q->m_started;
    if (started) {
        q->m_started = false;
        releaseWindow(q->m_manager, q->m_renderer, q->m_nativeWindow);
    }
    q->m_nativeWindow = liveNativeWindow(q);
    if (q->m_nativeWindow != 0)
        QMetaObject::invokeMethod(q, QOverload<>::of(&QWidget::update), Qt::QueuedConnection);
    if (started)
        attachNativeWindow(q);
    q->updateTimerActivity();
}

// A widget inside a window follows that window's top-level, its watcher made
// at the first need; a top-level widget hears its own events and re-aims
// only a watcher that it has for another reason.
void DirectX11WidgetPrivate::followTopLevel(DirectX11Widget *widget)
{
    if (DirectX11WidgetPrivate *d = widget->isWindow() ? find(widget) : get(widget))
        d->watcher.watchTopLevel();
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
