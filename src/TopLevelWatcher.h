#ifndef TOPLEVELWATCHER_H
#define TOPLEVELWATCHER_H

#include "NativeWindowKeeper.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
class QWindow;
QT_END_NAMESPACE

// Follows the top-level window that holds a widget with a native window of
// its own, for what Qt tells only that top-level:
//
// - Its minimising and restoring: windowStateChanged(). Qt sends the widget
//   hide and show events for that, except on a restore after the window
//   system exposed the window while it was still minimised: Qt then showed
//   the widget before the restore and sends it nothing at the restore.
// - A change of its window flags that makes Qt replace its native window
//   when it is shown again (X11 does for some flags). The native windows
//   inside it, the widget's and those of its native ancestors and their
//   siblings, would die with the old one without a word to their widgets.
//   The watcher has them kept aside (NativeWindowKeeper) while Qt replaces
//   the top-level's, and put back into the new one: they live on, with the
//   same handles. A top-level that became a window inside another one with
//   such a change (a floating dock docked again) keeps the replacement
//   pending, and Qt makes it at the next show as a top-level (the dock
//   floated again): the watcher remembers it for that show.
//
// The watcher follows the widget's top-level as it changes: when the widget
// is shown, and when its top-level is put into another window. A widget
// that is its own top-level hears these events itself; the watcher then
// watches nothing.
class TopLevelWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TopLevelWatcher(QWidget *widget);
    ~TopLevelWatcher() override;

    // Aims the watcher at the top-level that holds the widget now.
    void watchTopLevel();

Q_SIGNALS:
    void windowStateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteFlagsChange();
    void notePendingReplacement();
    bool replacesNativeWindowAtShow() const;
    void showOver();
    void letGoOfKeeper();

    QWidget *const m_widget;
    QPointer<QWidget> m_topLevel;
    bool m_flagsChanged = false;
    Qt::WindowFlags m_flagsBefore;
    // Native windows of former top-levels that Qt replaces at their next
    // show as a top-level.
    std::vector<QPointer<QWindow>> m_replacedAtNextShow;
    QPointer<NativeWindowKeeper> m_keeper;
};

#endif // TOPLEVELWATCHER_H
