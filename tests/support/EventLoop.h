#ifndef EVENTLOOP_H
#define EVENTLOOP_H

// Runs the event loop freely, timers included, for the given time. Unlike
// QTest::qWait, it lets a 1 ms timer fire as often as it can.
void runEventLoopFor(int milliseconds);

// Delivers posted events, update requests among them, in enough rounds for a
// chain of paints that each ask for the next to show. Timers do not run,
// except on Qt's windows platform those of less than 20 ms: its event
// dispatcher delivers them with the posted events (measured under Wine: a
// 1 ms timer fired 279 times in 300 ms of rounds, a 20 ms one not once).
void deliverPostedEvents();

// An update interval that never becomes due during a test: a test that
// counts the paints that posted events bring, with continuous update on,
// gives the widget this interval, so that the count holds the paints that
// the widget itself asks for on every platform.
constexpr int UpdateIntervalNeverDueMs = 60 * 60 * 1000;

#endif // EVENTLOOP_H
