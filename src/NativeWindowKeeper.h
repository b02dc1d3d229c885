#ifndef NATIVEWINDOWKEEPER_H
#define NATIVEWINDOWKEEPER_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
class QWindow;
QT_END_NAMESPACE

// Keeps the native windows inside a top-level window aside while Qt
// replaces the top-level's native window at a show, each in a window of its
// own that is never shown, and puts them back into the new one: they live
// on, with the same handles. It does not belong to the view whose watcher
// made it, so that a view destroyed meanwhile (by a handler of one of the
// top-level's events) leaves the other windows kept; the view's own window
// ends with the view, aside. Nor is it the top-level's child, whose making
// would be an event of the top-level's: it ends with the top-level.
class NativeWindowKeeper : public QObject
{
    Q_OBJECT

public:
    // Moves the native windows inside the top-level's window aside.
    static NativeWindowKeeper *keepAside(QWidget *topLevel);
    ~NativeWindowKeeper() override;

    // Puts the windows back into the top-level's window, and ends the
    // keeper.
    void putBack();
    // The same once the events that wait now have been delivered: after the
    // show that is under way, whose end no watcher will see.
    void putBackLater();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit NativeWindowKeeper(QWidget *topLevel);
    void putWindowsBack();

    struct KeptAside
    {
        QPointer<QWindow> window;
        std::unique_ptr<QWindow> holder;
    };

    QPointer<QWidget> m_topLevel;
    std::vector<KeptAside> m_keptAside;
};

#endif // NATIVEWINDOWKEEPER_H
