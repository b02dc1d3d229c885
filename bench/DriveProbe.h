#ifndef DRIVEPROBE_H
#define DRIVEPROBE_H

#include "FloorWidget.h"

#include <InputInjector.h>

#include <QtCore/qelapsedtimer.h>

#include <atomic>
#include <functional>
#include <vector>

class TimedManager;

// What one round of a drive made a host wait for, in milliseconds (a rate
// for the timer).
struct ProbeRound
{
    std::vector<double> inputToFrame;    // from the move sent to the next RenderWindow's start
    std::vector<double> postedEventWait; // from postEvent() to the event's delivery
    std::vector<double> repaintWait;     // from another widget's update() to its paintEvent
    double hostTimerRate = 0;            // firings a second of a 1 ms host timer
};

// A plain widget of the host's, painted by Qt through its backing store.
class OtherWidget : public QWidget
{
public:
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *) override { painted(); }
};

// Measures, while a drive runs: the latency of input, from a pointer move
// over the driven window sent from a thread of its own until the first
// RenderWindow starts after the window's input handler (this probe) has
// seen it, one move at a time; and, from a 1 ms host timer on the GUI
// thread, the timer's own rate, the wait of an event it posts and the wait
// of the other widget's repaint that it asks for, one of each at a time.
class DriveProbe : public QObject, public IgnoringInputHandler
{
public:
    explicit DriveProbe(TimedManager &timed);

    bool isValid() const { return m_injector.isValid(); }
    OtherWidget &otherWidget() { return m_other; }
    // Runs the drive, which runs the event loop for the seconds given, with
    // the moves sent over the target, the window's area on the screen.
    ProbeRound measure(const std::function<void(double)> &drive, const QRect &target,
                       double seconds);
    void MouseMove(qint32 x, qint32 y) override;

protected:
    bool event(QEvent *event) override;

private:
    enum Stage { Idle, Sent, Seen };

    void sendMoves(const QRect &target);
    void hostTimerFires();
    double msSince(qint64 ns) const { return (m_clock.nsecsElapsed() - ns) / 1e6; }

    TimedManager &m_timed;
    OtherWidget m_other;
    InputInjector m_injector;
    QElapsedTimer m_clock;
    std::atomic<int> m_stage{Idle};
    std::atomic<int> m_movedX{0}; // window-local
    std::atomic<qint64> m_sentNs{0};
    std::atomic<bool> m_running{false};
    ProbeRound m_round;
    qint64 m_postedNs = -1; // of the event or the repaint under way; -1: none
    qint64 m_repaintNs = -1;
    int m_hostFirings = 0;
};

#endif // DRIVEPROBE_H
