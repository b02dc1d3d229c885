/*
 * Watches the thread's messages with a native event filter and, at the first mouse message, queues
 * the given function behind the events already posted. The watch owns itself: it installs itself
 * when created, needs an existing application object, and stays until a mouse message comes.
 */
#include "QueuedInput.h"

#include <QtCore/qabstractnativeeventfilter.h>
#include <QtCore/qcoreapplication.h>

#include <utility>

#include <windows.h>

namespace {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using FilterResult = qintptr;
#else
using FilterResult = long;
#endif

// Posts its function when the event loop takes the next mouse message from
// the thread's queue, then goes.
class NextInputWatch : public QAbstractNativeEventFilter
{
public:
    explicit NextInputWatch(std::function<void()> what)
        : m_what(std::move(what))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, FilterResult *) override
    {
        const UINT kind = static_cast<const MSG *>(message)->message;
        if (!m_what || type != "windows_generic_MSG" || kind < WM_MOUSEFIRST || kind > WM_MOUSELAST)
            return false;
        // Emptying m_what makes the check above ignore further mouse messages that arrive before
        // the filter is removed.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(m_what, {}),
                                  Qt::QueuedConnection);
        // Queued, because deleting here would destroy the object while its own function still
        // runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                QCoreApplication::instance()->removeNativeEventFilter(this);
                delete this;
            },
            Qt::QueuedConnection);
        // False lets Qt handle the message as usual.
        return false;
    }

private:
    std::function<void()> m_what;
};
} // namespace

void postWhenNextInputIsTakenIn(std::function<void()> what)
{
    new NextInputWatch(std::move(what));
}
