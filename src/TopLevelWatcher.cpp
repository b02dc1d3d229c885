#include "TopLevelWatcher.h"

#include <QtCore/qcoreapplication.h>
#include <QtWidgets/qwidget.h>

namespace {
QEvent::Type registeredType()
{
    return QEvent::Type(QEvent::registerEventType());
}
} // namespace

QEvent::Type TopLevelWatcher::windowStateChange()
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
    topLevel->installEventFilter(this);
}

bool TopLevelWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_topLevel && m_widget->window() == m_topLevel
        && event->type() == QEvent::WindowStateChange)
        tell(windowStateChange());
    return false;
}

void TopLevelWatcher::tell(QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(m_widget, &event);
}
