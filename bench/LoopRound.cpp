/*
 * Measures a render loop from outside and helps to run one. measureLoopRound reads the manager's
 * running totals and the thread's processor time before and after the loop and keeps the
 * differences, so the loop must run on the calling thread. runEventLoopFor can serve as such a
 * loop, and showAndSettle belongs before it, to keep the first paints out of the figures.
 */
#include "LoopRound.h"

#include "CpuTime.h"
#include "TimedManager.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

LoopRound measureLoopRound(const TimedManager &timed, const std::function<void(double)> &loop,
                           double seconds)
{
    const qint64 framesBefore = timed.renders();
    const qint64 renderBefore = timed.renderNanoseconds();
    const double renderCpuBefore = timed.renderCpuSeconds();
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    loop(seconds);
    LoopRound round;
    round.seconds = clock.nsecsElapsed() / 1e9;
    round.cpuSeconds = threadCpuSeconds() - cpuBefore;
    round.frames = qMax<qint64>(1, timed.renders() - framesBefore);
    round.renderSeconds = (timed.renderNanoseconds() - renderBefore) / 1e9;
    round.renderCpuSeconds = timed.renderCpuSeconds() - renderCpuBefore;
    return round;
}

std::vector<double> figureOf(const std::vector<LoopRound> &rounds,
                             double (LoopRound::*figure)() const)
{
    std::vector<double> values;
    for (const LoopRound &round : rounds)
        values.push_back((round.*figure)());
    return values;
}

void runEventLoopFor(double seconds)
{
    QEventLoop loop;
    // Fractions of a millisecond are cut off: 0.0125 s runs for 12 ms.
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void showAndSettle(QWidget *window)
{
    window->show();
    QElapsedTimer clock;
    clock.start();
    // windowHandle() is null for a widget without a native window of its own; show() creates one
    // for a top-level widget.
    while (!window->windowHandle()->isExposed() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}
