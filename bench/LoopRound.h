#ifndef LOOPROUND_H
#define LOOPROUND_H

#include <QtCore/qstring.h>

#include <functional>
#include <vector>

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

// A render loop of a comparison: its name in the table, and what runs it
// for the seconds given.
struct RenderLoop
{
    QString name;
    std::function<void(double seconds)> run;
};

// Runs the loop for its time and measures it (at least one frame, so that
// the figures stay finite).
LoopRound measureLoopRound(const TimedManager &timed, const RenderLoop &loop, double seconds);
// Rounds in which the loops take turns for seconds / rounds each, every
// round starting with the next loop; the rounds of each loop, in the loops'
// order.
std::vector<std::vector<LoopRound>> alternateLoops(const TimedManager &timed,
                                                   const std::vector<RenderLoop> &loops,
                                                   double seconds, int rounds);

// The middle value; of an even count, the mean of the two middle ones.
double median(std::vector<double> values);
double medianOf(const std::vector<LoopRound> &rounds, double (LoopRound::*figure)() const);

// Runs the event loop for the seconds given, timers included.
void runEventLoopFor(double seconds);

#endif // LOOPROUND_H
