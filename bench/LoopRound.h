#ifndef LOOPROUND_H
#define LOOPROUND_H

#include <QtCore/qglobal.h>

#include <functional>
#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class TimedManager;

// What one round of one render loop did on the GUI thread. Its frames are
// the calls of RenderWindow that the timed manager saw meanwhile, whichever
// loop made them.
struct LoopRound
{
    double seconds = 0;
    qint64 frames = 0;
    double cpuSeconds = 0;
    double renderSeconds = 0; // inside RenderWindow
    double renderCpuSeconds = 0;

    double framesPerSecond() const { return frames / seconds; }
    double msPerFrame() const { return 1000.0 * seconds / frames; }
    double renderMsPerFrame() const { return 1000.0 * renderSeconds / frames; }
    // The loop's own processor time, RenderWindow's left out.
    double cpuMsOutsideRender() const { return 1000.0 * (cpuSeconds - renderCpuSeconds) / frames; }
};

// Runs the loop for the seconds given and measures it (at least one frame,
// so that the figures stay finite).
LoopRound measureLoopRound(const TimedManager &timed, const std::function<void(double)> &loop,
                           double seconds);
// The figure of each round.
std::vector<double> figureOf(const std::vector<LoopRound> &rounds,
                             double (LoopRound::*figure)() const);

// Rounds in which count measurements take turns, every round starting with
// the next, so that each sees the machine as the others do: the results of
// each measurement, in their order.
template<typename Measure>
auto alternate(size_t count, int rounds, Measure measure)
{
    std::vector<std::vector<decltype(measure(size_t()))>> results(count);
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < count; ++turn) {
            const size_t index = (round + turn) % count;
            results[index].push_back(measure(index));
        }
    }
    return results;
}

// Runs the event loop for the seconds given, timers included.
void runEventLoopFor(double seconds);
// Shows the window and returns once the window system has exposed it (or
// after five seconds) and the events that follow, its first paints among
// them, have been handled.
void showAndSettle(QWidget *window);

#endif // LOOPROUND_H
