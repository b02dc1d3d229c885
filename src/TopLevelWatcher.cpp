#include "TopLevelWatcher.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

namespace {
QEvent::Type registeredType()
{
    return QEvent::Type(QEvent::registerEventType());
}

bool hasPlatformWindow(const QWidget *widget)
{
    const QWindow *window = widget->windowHandle();
    return window && window->handle();
}
} // namespace

QEvent::Type TopLevelWatcher::windowStateChange()
{
    static const QEvent::Type type = registeredType();
    return type;
}

QEvent::Type TopLevelWatcher::nativeWindowEnds()
{
    static const QEvent::Type type = registeredType();
    return type;
}

QEvent::Type TopLevelWatcher::nativeWindowMayReturn()
{
    static const QEvent::Type type = registeredType();
    return type;
}

void TopLevelWatcher::watchTopLevelOf(QWidget *widget)
{
    auto *watcher = widget->findChild<TopLevelWatcher *>(QString(), Qt::FindDirectChildrenOnly);
    if (!watcher)
        watcher = new TopLevelWatcher(widget);
    watcher->watch(widget->window());
}

TopLevelWatcher::TopLevelWatcher(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
}

void TopLevelWatcher::watch(QWidget *topLevel)
{
    if (topLevel == m_topLevel)
        return;
    if (m_topLevel)
        m_topLevel->removeEventFilter(this);
    m_topLevel = topLevel;
    m_flagsChanged = false;
    // A top-level widget gets these events itself; a filter on it would
    // only cost every one of its frames two more calls.
    if (topLevel != m_widget)
        topLevel->installEventFilter(this);
}

// Qt changes a top-level's window flags as it changes its parent: the
// top-level announces that it has no window (WinIdChange, id 0) while its
// platform window lives on, and it is shown again afterwards. Qt replaces the
// platform's native window, if it does, while showing it: after the
// top-level's show event and before its ShowToParent.
bool TopLevelWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_topLevel || m_widget->window() != m_topLevel)
        return false;
    switch (event->type()) {
    case QEvent::WindowStateChange: tell(windowStateChange()); break;
    case QEvent::WinIdChange:
        if (m_topLevel != m_widget && m_topLevel->internalWinId() == 0
            && hasPlatformWindow(m_topLevel))
            m_flagsChanged = true;
        break;
    case QEvent::Show:
        if (m_flagsChanged && !event->spontaneous())
            tell(nativeWindowEnds());
        break;
    case QEvent::ShowToParent:
        if (m_flagsChanged) {
            m_flagsChanged = false;
            tell(nativeWindowMayReturn());
        }
        break;
    default: break;
    }
    return false;
}

void TopLevelWatcher::tell(QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(m_widget, &event);
}
