#include "TopLevelWatcher.h"

#include "NativeWindowReplacement.h"
#include "WindowSystem.h"

#include <QtCore/qcoreevent.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>

TopLevelWatcher::TopLevelWatcher(QWidget *widget)
    : m_widget(widget)
{
}

// A watcher that ends while the top-level is being shown (its widget
// destroyed by a handler of one of the top-level's events) leaves the
// keeper to put the other windows back once the show is over; its widget's
// own window ends with the widget, aside.
TopLevelWatcher::~TopLevelWatcher()
{
    letGoOfKeeper();
}

void TopLevelWatcher::watchTopLevel()
{
    QWidget *topLevel = m_widget->window();
    if (topLevel == m_topLevel)
        return;
    if (m_topLevel) {
        m_topLevel->removeEventFilter(this);
        notePendingReplacement();
    }
    letGoOfKeeper();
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
        // A keeper of an earlier show whose end did not come (the top-level
        // hidden again from inside it) keeps the windows still.
        if (!m_keeper && !event->spontaneous() && replacesNativeWindowAtShow())
            m_keeper = NativeWindowKeeper::keepAside(m_topLevel);
        break;
    case QEvent::ShowToParent: showOver(); break;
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

// The watched top-level has become a window inside another one. Qt's xcb
// platform replaces a window whose flags changed in a way that needs it at
// its next show as a top-level only: a window inside another keeps the
// replacement pending until it is a top-level again.
void TopLevelWatcher::notePendingReplacement()
{
    if (!m_flagsChanged || liveNativeWindow(m_topLevel) == 0)
        return;
    QWindow *window = m_topLevel->windowHandle();
    if (flagsChangeReplacesNativeWindow(m_flagsBefore, window->flags()))
        m_replacedAtNextShow.emplace_back(window);
}

bool TopLevelWatcher::replacesNativeWindowAtShow() const
{
    const QWindow *window = m_topLevel->windowHandle();
    if (m_flagsChanged && flagsChangeReplacesNativeWindow(m_flagsBefore, window->flags()))
        return true;
    return std::find(m_replacedAtNextShow.cbegin(), m_replacedAtNextShow.cend(), window)
           != m_replacedAtNextShow.cend();
}

// The top-level has been shown, with a new native window if Qt made one:
// what was kept aside goes back into it, and a replacement that was pending
// for its window has been made.
void TopLevelWatcher::showOver()
{
    m_flagsChanged = false;
    const QWindow *window = m_topLevel->windowHandle();
    m_replacedAtNextShow.erase(std::remove_if(m_replacedAtNextShow.begin(),
                                              m_replacedAtNextShow.end(),
                                              [window](const QPointer<QWindow> &pending) {
                                                  return !pending || pending == window;
                                              }),
                               m_replacedAtNextShow.end());
    if (m_keeper)
        m_keeper->putBack();
}

void TopLevelWatcher::letGoOfKeeper()
{
    if (m_keeper)
        m_keeper->putBackLater();
    m_keeper.clear();
}
