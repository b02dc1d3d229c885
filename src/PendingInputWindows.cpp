#include "PendingInput.h"

#include <QtCore/qabstractnativeeventfilter.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>

#include <windows.h>

namespace {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using FilterResult = qintptr;
#else
using FilterResult = long;
#endif

bool isInput(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
           || (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_INPUT
           || message == WM_TOUCH || (message >= WM_POINTERUPDATE && message <= WM_POINTERWHEEL);
}

// Counts the input messages that the event loop takes from the thread's
// queue. Qt turns each into an event of its own that it delivers after the
// posted events of the next round. A child of the application, so that it
// ends before the event loop's dispatcher does.
class InputTakenIn : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit InputTakenIn(QCoreApplication *application)
        : QObject(application)
    {
        application->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, FilterResult *) override
    {
        if (type == "windows_generic_MSG" && isInput(static_cast<const MSG *>(message)->message))
            ++m_taken;
        return false;
    }

    quint64 taken() const { return m_taken; }

private:
    quint64 m_taken = 0;
};

InputTakenIn *inputTakenIn()
{
    static QPointer<InputTakenIn> watch;
    if (!watch)
        watch = new InputTakenIn(QCoreApplication::instance());
    return watch;
}
} // namespace

// GetQueueStatus' high word names the kinds of message in the queue now,
// also those that an earlier look already reported.
// Input still in the queue is delivered after input already taken in.
NextFrame nextFrameBehindInput(InputOrder &order)
{
    const quint64 taken = inputTakenIn()->taken();
    const bool takenInSinceLastFrame = taken != order.inputSeen;
    order.inputSeen = taken;
    if (HIWORD(GetQueueStatus(QS_INPUT)) != 0)
        return NextFrame::AfterNextRound;
    return takenInSinceLastFrame ? NextFrame::AfterPostedEvents : NextFrame::Now;
}
