#ifndef EVENTLOOP_H
#define EVENTLOOP_H

// Runs the event loop freely, timers included, for the given time. Unlike
// QTest::qWait, it lets a 1 ms timer fire as often as it can.
void runEventLoopFor(int milliseconds);

// Delivers posted events, update requests among them, in enough rounds for a
// chain of paints that each ask for the next to show. Timers do not run.
void deliverPostedEvents();

#endif // EVENTLOOP_H
