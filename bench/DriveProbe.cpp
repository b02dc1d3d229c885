#include "DriveProbe.h"

#include "TimedManager.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtimer.h>

#include <chrono>
#include <thread>

namespace {
const QEvent::Type probeEventType = QEvent::Type(QEvent::registerEventType());
const qint64 moveTimeoutNs = 200 * 1000 * 1000;

double msSince(const QElapsedTimer &clock, qint64 ns)
{
    return (clock.nsecsElapsed() - ns) / 1e6;
}
} // namespace

void OtherWidget::askForPaint()
{
    if (m_waiting)
        return;
    m_waiting = true;
    m_asked.start();
    update();
}

std::vector<double> OtherWidget::takeWaits()
{
    m_waiting = false;
    std::vector<double> waits;
    waits.swap(m_waits);
    return waits;
}

void OtherWidget::paintEvent(QPaintEvent *)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    m_waits.push_back(m_asked.nsecsElapsed() / 1e6);
}

DriveProbe::DriveProbe(TimedManager &timed, const QRect &target, OtherWidget &other)
    : m_timed(timed)
    , m_target(target)
    , m_other(other)
{
    m_clock.start();
}

DriveProbe::~DriveProbe() = default;

ProbeRound DriveProbe::measure(const std::function<void(double)> &drive, double seconds)
{
    m_round = ProbeRound();
    m_stage = Idle;
    m_postedNs = -1;
    m_hostFirings = 0;
    m_other.takeWaits();
    QTimer hostTimer;
    hostTimer.setInterval(1);
    connect(&hostTimer, &QTimer::timeout, this, [this] { hostTimerFires(); });
    m_timed.setRenderStartHook([this] { renderStarts(); });
    m_running = true;
    std::thread mover([this] { sendMoves(); });
    QElapsedTimer elapsed;
    elapsed.start();
    hostTimer.start();
    drive(seconds);
    hostTimer.stop();
    m_round.hostTimerRate = m_hostFirings / (elapsed.nsecsElapsed() / 1e9);
    m_running = false;
    mover.join();
    m_timed.setRenderStartHook(nullptr);
    // What is still under way belongs to no measurement.
    QCoreApplication::removePostedEvents(this, probeEventType);
    m_round.repaintWait = m_other.takeWaits();
    return m_round;
}

// One move at a time, to a column of its own, at a moment that drifts
// against the frames: after each frame that showed a move, a pause of 0 to
// 3 ms.
void DriveProbe::sendMoves()
{
    int column = 0;
    unsigned pause = 1;
    while (m_running) {
        const int x = 10 + column;
        column = (column + 7) % (m_target.width() - 20);
        m_movedX = x;
        m_sentNs = m_clock.nsecsElapsed();
        m_stage = Sent;
        m_injector.moveTo(m_target.topLeft() + QPoint(x, m_target.height() / 2));
        while (m_running && m_stage != Idle && m_clock.nsecsElapsed() - m_sentNs < moveTimeoutNs)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        pause = (pause * 1103515245u + 12345u) & 0x7fffffffu;
        std::this_thread::sleep_for(std::chrono::microseconds(pause % 3000));
    }
}

void DriveProbe::MouseMove(qint32 x, qint32)
{
    if (m_stage == Sent && x == m_movedX)
        m_stage = Seen;
}

void DriveProbe::renderStarts()
{
    if (m_stage != Seen)
        return;
    m_round.inputToFrame.push_back(msSince(m_clock, m_sentNs));
    m_stage = Idle;
}

void DriveProbe::hostTimerFires()
{
    ++m_hostFirings;
    if (m_postedNs < 0) {
        m_postedNs = m_clock.nsecsElapsed();
        QCoreApplication::postEvent(this, new QEvent(probeEventType));
    }
    m_other.askForPaint();
}

bool DriveProbe::event(QEvent *event)
{
    if (event->type() != probeEventType)
        return QObject::event(event);
    m_round.postedEventWait.push_back(msSince(m_clock, m_postedNs));
    m_postedNs = -1;
    return true;
}
