#include "TopLevelWatcher.h"

#include "NativeWindowReplacement.h"

#include <QtCore/qcoreevent.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

#include <utility>

namespace {
bool hasPlatformWindow(const QWidget *widget)
{
    const QWindow *window = widget->windowHandle();
    return window && window->handle();
}
} // namespace

TopLevelWatcher::TopLevelWatcher(QWidget *widget)
    : m_widget(widget)
{
}

void TopLevelWatcher::watchTopLevel()
{
    QWidget *topLevel = m_widget->window();
    if (topLevel == m_topLevel)
        return;
    if (m_topLevel)
        m_topLevel->removeEventFilter(this);
    m_topLevel = topLevel;
    m_flagsChanged = false;
    m_windowsToShow.clear();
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
bool TopLevelWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_topLevel || m_widget->window() != m_topLevel)
        return false;
    switch (event->type()) {
    case QEvent::WindowStateChange: Q_EMIT windowStateChanged(); break;
    case QEvent::WinIdChange: noteFlagsChange(); break;
    case QEvent::Show:
        if (m_flagsChanged && !event->spontaneous()
            && flagsChangeReplacesNativeWindow(m_flagsBefore, m_topLevel->windowHandle()->flags()))
            takeDownNativeWindows();
        break;
    case QEvent::ShowToParent:
        m_flagsChanged = false;
        showNativeWindowsAgain();
        break;
    default: break;
    }
    return false;
}

void TopLevelWatcher::noteFlagsChange()
{
    if (m_flagsChanged || m_topLevel->internalWinId() != 0 || !hasPlatformWindow(m_topLevel))
        return;
    m_flagsChanged = true;
    m_flagsBefore = m_topLevel->windowHandle()->flags();
}

// QWindow::destroy() takes a window down with its child windows; Qt tells
// their widgets, which let go of their native windows and hide. Another
// watcher of the same top-level may have done it already.
void TopLevelWatcher::takeDownNativeWindows()
{
    const QObjectList children = m_topLevel->windowHandle()->children();
    for (QObject *child : children) {
        auto *window = qobject_cast<QWindow *>(child);
        if (!window || !window->handle())
            continue;
        if (window->isVisible())
            m_windowsToShow.append(window);
        window->destroy();
    }
}

// Showing a widget's window again shows the widget, which makes its native
// window anew, and those of its native children, under the top-level's new
// window.
void TopLevelWatcher::showNativeWindowsAgain()
{
    for (const QPointer<QWindow> &window : std::exchange(m_windowsToShow, {})) {
        if (window && !window->handle())
            window->setVisible(true);
    }
}
