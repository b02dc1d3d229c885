#include "TopLevelWatcher.h"

#include "NativeWindowReplacement.h"
#include "WindowSystem.h"

#include <QtCore/qcoreevent.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

#include <utility>

TopLevelWatcher::TopLevelWatcher(QWidget *widget)
    : m_widget(widget)
{
}

// A watcher that ends while the top-level is being shown (its widget
// destroyed by a show event's handler) gives back what it keeps.
TopLevelWatcher::~TopLevelWatcher()
{
    putNativeWindowsBack();
}

void TopLevelWatcher::watchTopLevel()
{
    QWidget *topLevel = m_widget->window();
    if (topLevel == m_topLevel)
        return;
    if (m_topLevel)
        m_topLevel->removeEventFilter(this);
    putNativeWindowsBack();
    m_topLevel = topLevel;
    m_flagsChanged = false;
    // A top-level widget gets these events itself; a filter on it would
    // only cost every one of its frames two more calls.
    if (topLevel != m_widget)
        topLevel->installEventFilter(this);
}

// Qt changes a top-level's window flags as it changes its parent: the
// top-level announces that it has no window (WinIdChange, id 0) while its
// platform window lives on with the old flags, and it is shown again
// afterwards with the new ones. Qt replaces the platform's native window, if
// it does, while showing it: after the top-level's show event and before its
// ShowToParent.
//
// A top-level that is put into another window stops being one: the watcher
// then watches the window that holds it, before that one's flags change.
bool TopLevelWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_topLevel)
        return false;
    if (m_widget->window() != m_topLevel) {
        if (event->type() == QEvent::ParentChange)
            watchTopLevel();
        return false;
    }
    switch (event->type()) {
    case QEvent::WindowStateChange: Q_EMIT windowStateChanged(); break;
    case QEvent::WinIdChange: noteFlagsChange(); break;
    case QEvent::Show:
        if (m_flagsChanged && !event->spontaneous()
            && flagsChangeReplacesNativeWindow(m_flagsBefore, m_topLevel->windowHandle()->flags()))
            keepNativeWindowsAside();
        break;
    case QEvent::ShowToParent:
        m_flagsChanged = false;
        putNativeWindowsBack();
        break;
    default: break;
    }
    return false;
}

void TopLevelWatcher::noteFlagsChange()
{
    if (m_flagsChanged || m_topLevel->internalWinId() != 0 || liveNativeWindow(m_topLevel) == 0)
        return;
    m_flagsChanged = true;
    m_flagsBefore = m_topLevel->windowHandle()->flags();
}

// Each native window inside the top-level goes into a holder of its own
// that has no platform window yet, so that Qt neither shows nor hides the
// widget for the move; Qt makes the holder's window, which is never shown,
// and the child's native window moves into it, away from the top-level's
// window that Qt is about to destroy. Another watcher of the same
// top-level may have done it already.
void TopLevelWatcher::keepNativeWindowsAside()
{
    QWindow *topLevel = m_topLevel->windowHandle();
    const QObjectList children = topLevel->children();
    for (QObject *child : children) {
        auto *window = qobject_cast<QWindow *>(child);
        if (!window || !window->handle())
            continue;
        std::unique_ptr<QWindow> holder(new QWindow(topLevel->screen()));
        window->setParent(holder.get());
        m_keptAside.push_back({window, std::move(holder)});
    }
}

// Back into the top-level's window, in their old order, which is their
// stacking order too. Qt shows each again as it moves into a shown window.
void TopLevelWatcher::putNativeWindowsBack()
{
    QWindow *topLevel = m_topLevel ? m_topLevel->windowHandle() : nullptr;
    for (const KeptAside &kept : m_keptAside) {
        if (kept.window)
            kept.window->setParent(topLevel);
    }
    m_keptAside.clear();
}
