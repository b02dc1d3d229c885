#ifndef DRIVEPROBE_H
#define DRIVEPROBE_H

#include "InputInjector.h"

#include <DirectX11HostInterfaces.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qwidget.h>

#include <atomic>
#include <vector>

class TimedManager;

// What one round of a drive of the widget made others wait for, in
// milliseconds (a rate for the timer).
struct ProbeRound
{
    std::vector<double> inputToFrame;    // from the move sent to the next RenderWindow's start
    std::vector<double> postedEventWait; // from postEvent() to the event's delivery
    std::vector<double> repaintWait;     // from another widget's update() to its paintEvent
    double hostTimerRate = 0;            // firings a second of a 1 ms host timer
};

// A plain widget of the host's, painted by Qt through its backing store,
// that reports the wait from its update() to its paint.
class OtherWidget : public QWidget
{
public:
    void askForPaint();
    std::vector<double> takeWaits();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QElapsedTimer m_asked;
    bool m_waiting = false;
    std::vector<double> m_waits;
};

// Measures, while a drive of the widget runs: the latency of input, from a
// pointer move sent from a thread of its own until the first RenderWindow
// starts after the widget's input handler (this probe) has seen it, one
// move at a time; and, from a 1 ms host timer on the GUI thread, the
// timer's own rate, the wait of an event it posts and the wait of another
// widget's repaint that it asks for, one of each at a time.
class DriveProbe : public QObject, public HandleMouseInterface
{
public:
    DriveProbe(TimedManager &timed, const QRect &target, OtherWidget &other);
    ~DriveProbe() override;

    bool isValid() const { return m_injector.isValid(); }
    // Runs the drive, which runs the event loop for the seconds given.
    ProbeRound measure(const std::function<void(double)> &drive, double seconds);

    void MouseRelease(qint32, qint32, qint32) override {}
    void MousePress(qint32, qint32, qint32) override {}
    void MouseDoubleClick(qint32, qint32, qint32) override {}
    void MouseMove(qint32 x, qint32 y) override;
    void MouseWheel(qint32) override {}
    void KeyInput(quint32, bool, qint32) override {}

protected:
    bool event(QEvent *event) override;

private:
    enum Stage { Idle, Sent, Seen };

    void sendMoves();
    void renderStarts();
    void hostTimerFires();

    TimedManager &m_timed;
    QRect m_target; // the widget's area on the screen
    OtherWidget &m_other;
    InputInjector m_injector;
    QElapsedTimer m_clock;
    std::atomic<int> m_stage{Idle};
    std::atomic<int> m_movedX{0}; // widget-local
    std::atomic<qint64> m_sentNs{0};
    std::atomic<bool> m_running{false};
    ProbeRound m_round;
    qint64 m_postedNs = -1;
    int m_hostFirings = 0;
};

#endif // DRIVEPROBE_H
