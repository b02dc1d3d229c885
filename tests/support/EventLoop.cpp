/*
 * Either spins a local event loop until a single-shot timer quits it, or sends posted events in a
 * fixed number of rounds.
 */
#include "EventLoop.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void deliverPostedEvents()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::sendPostedEvents();
}
