#include "LoopRound.h"

#include "CpuTime.h"
#include "TimedManager.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>

#include <algorithm>

LoopRound measureLoopRound(const TimedManager &timed, const RenderLoop &loop, double seconds)
{
    const qint64 framesBefore = timed.renders();
    const qint64 renderBefore = timed.renderNanoseconds();
    const double renderCpuBefore = timed.renderCpuSeconds();
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    loop.run(seconds);
    LoopRound round;
    round.seconds = clock.nsecsElapsed() / 1e9;
    round.cpuSeconds = threadCpuSeconds() - cpuBefore;
    round.frames = qMax<qint64>(1, timed.renders() - framesBefore);
    round.renderSeconds = (timed.renderNanoseconds() - renderBefore) / 1e9;
    round.renderCpuSeconds = timed.renderCpuSeconds() - renderCpuBefore;
    return round;
}

std::vector<std::vector<LoopRound>> alternateLoops(const TimedManager &timed,
                                                   const std::vector<RenderLoop> &loops,
                                                   double seconds, int rounds)
{
    std::vector<std::vector<LoopRound>> measured(loops.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < loops.size(); ++turn) {
            const size_t loop = (round + turn) % loops.size();
            measured[loop].push_back(measureLoopRound(timed, loops[loop], seconds / rounds));
        }
    }
    return measured;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double medianOf(const std::vector<LoopRound> &rounds, double (LoopRound::*figure)() const)
{
    std::vector<double> values;
    for (const LoopRound &round : rounds)
        values.push_back((round.*figure)());
    return median(values);
}

void runEventLoopFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}
