#include "NativeWindowKeeper.h"

#include <QtCore/qcoreevent.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

#include <utility>

// The widgets inside a top-level that ends end before it, each taking its
// native window with it; the keeper then has nothing left to keep.
NativeWindowKeeper::NativeWindowKeeper(QWidget *topLevel)
    : m_topLevel(topLevel)
{
    connect(topLevel, &QObject::destroyed, this, &QObject::deleteLater);
}

// A keeper that ends before the show it kept the windows for was over gives
// back the windows that still exist: a holder would destroy them with
// itself, under their widgets.
NativeWindowKeeper::~NativeWindowKeeper()
{
    putWindowsBack();
}

// Each native window inside the top-level goes into a holder of its own
// that has no platform window yet, so that Qt neither shows nor hides the
// widget for the move; Qt makes the holder's window, which is never shown,
// and the child's native window moves into it, away from the top-level's
// window that Qt is about to destroy. Of several views in one top-level
// the first one's keeper takes the windows.
NativeWindowKeeper *NativeWindowKeeper::keepAside(QWidget *topLevel)
{
    auto *keeper = new NativeWindowKeeper(topLevel);
    QWindow *window = topLevel->windowHandle();
    window->installEventFilter(keeper);
    const QObjectList children = window->children();
    for (QObject *child : children) {
        auto *native = qobject_cast<QWindow *>(child);
        if (!native || !native->handle())
            continue;
        std::unique_ptr<QWindow> holder(new QWindow(window->screen()));
        native->setParent(holder.get());
        keeper->m_keptAside.push_back({native, std::move(holder)});
    }
    window->removeEventFilter(keeper);
    return keeper;
}

void NativeWindowKeeper::putBack()
{
    putWindowsBack();
    delete this;
}

void NativeWindowKeeper::putBackLater()
{
    QMetaObject::invokeMethod(this, &NativeWindowKeeper::putBack, Qt::QueuedConnection);
}

// Back into the top-level's window, in their old order, which is their
// stacking order too. Qt shows each again as it moves into a shown window.
// A window that Qt has moved out of its holder meanwhile (its widget put
// into another window) stays where it is.
void NativeWindowKeeper::putWindowsBack()
{
    QWindow *topLevel = m_topLevel ? m_topLevel->windowHandle() : nullptr;
    if (topLevel) {
        topLevel->installEventFilter(this);
        for (const KeptAside &kept : m_keptAside) {
            if (kept.window && kept.window->parent() == kept.holder.get())
                kept.window->setParent(topLevel);
        }
        topLevel->removeEventFilter(this);
    }
    m_keptAside.clear();
}

// Qt 6.7 and later tell a window of each child window that leaves it or
// comes into it, while the child's move is under way, and the top-level's
// widget hears it: a host's handler there could destroy the view whose
// window Qt is moving. The keeper's moves undo each other, so the
// top-level hears neither, as it sees no hide or show for them.
bool NativeWindowKeeper::eventFilter(QObject *, QEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    return event->type() == QEvent::ChildWindowAdded || event->type() == QEvent::ChildWindowRemoved;
#else
    Q_UNUSED(event);
    return false;
#endif
}
