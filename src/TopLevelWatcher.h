#ifndef TOPLEVELWATCHER_H
#define TOPLEVELWATCHER_H

#include <QtCore/qcoreevent.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Tells a widget with a native window of its own what Qt tells only the
// top-level window that holds it, by sending the widget events of these
// types:
//
// - windowStateChange(): the top-level was minimised or restored. Qt sends
//   the widget hide and show events for that, except on a restore after the
//   window system exposed the window while it was still minimised: Qt then
//   showed the widget before the restore and sends it nothing at the restore.
// - nativeWindowEnds() and nativeWindowMayReturn(): the top-level's window
//   flags changed and it is being shown again. Qt may then replace the
//   top-level's native window (on X11 it does for some flags), and native
//   child windows die with the old one without a word to their widgets. The
//   widget gives up its native window on the first, while the old top-level
//   window still exists, and takes a new one on the second, once the
//   top-level has its window.
//
// The watcher is a child of the widget, made when the widget is first
// shown; each show aims it at the top-level that holds the widget then. A
// widget that is its own top-level hears these events itself, and the
// watcher then watches nothing.
class TopLevelWatcher : public QObject
{
    Q_OBJECT

public:
    static QEvent::Type windowStateChange();
    static QEvent::Type nativeWindowEnds();
    static QEvent::Type nativeWindowMayReturn();

    static void watchTopLevelOf(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TopLevelWatcher(QWidget *widget);
    void watch(QWidget *topLevel);
    void tell(QEvent::Type type);

    QWidget *m_widget;
    QPointer<QWidget> m_topLevel;
    bool m_flagsChanged = false;
};

#endif // TOPLEVELWATCHER_H
