#ifndef PENDINGINPUT_H
#define PENDINGINPUT_H

#include <QtCore/qglobal.h>

// When continuous update's next frame may come, so that input waiting now
// reaches the application before the frame that should show it. Each
// platform's answer is in a file of its own that CMake picks:
// PendingInputWindows.cpp reads the thread's message queue;
// PendingInputGeneric.cpp cannot tell.
enum class NextFrame {
    // No input waits: the frame is painted at once, inside the timer's event.
    Now,
    // Qt has taken input in and delivers it after the posted events that it
    // sends now: a posted paint comes after it.
    AfterPostedEvents,
    // Input waits in the window system's queue: Qt takes it in during this
    // round of the event loop and delivers it in the next, so the request
    // for the paint waits for that round.
    AfterNextRound,
};

// What input a view's frames have come after: each view keeps its own, so
// that every view's next frame comes after the input taken in since its
// last one, whichever view looked first.
struct InputOrder
{
    quint64 inputSeen = 0;
};

NextFrame nextFrameBehindInput(InputOrder &order);

#endif // PENDINGINPUT_H
