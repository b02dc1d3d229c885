/*
 * Times how long a drive keeps input, posted events and repaints waiting. A mover thread injects a
 * pointer move and sets the stage to Sent; MouseMove turns it to Seen, and the next render start
 * records the latency and sets Idle, which releases the mover. A host timer meanwhile keeps at
 * most one event and one repaint under way. The probe must be the driven window's input handler,
 * or no move gets past Sent.
 */
#include "DriveProbe.h"

#include "TimedManager.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtimer.h>

#include <chrono>
#include <thread>

namespace {
const QEvent::Type probeEventType = QEvent::Type(QEvent::registerEventType());
const qint64 moveTimeoutNs = 200 * 1000 * 1000;
} // namespace

DriveProbe::DriveProbe(TimedManager &timed)
    : m_timed(timed)
{
    m_clock.start();
    m_other.painted = [this] {
        if (m_repaintNs >= 0)
            m_round.repaintWait.push_back(msSince(m_repaintNs));
        m_repaintNs = -1;
    };
}

ProbeRound DriveProbe::measure(const std::function<void(double)> &drive, const QRect &target,
                               double seconds)
{
    m_round = ProbeRound();
    m_stage = Idle;
    // A paint left over from an earlier round finds -1 here and is not recorded.
    m_postedNs = m_repaintNs = -1;
    m_hostFirings = 0;
    QTimer hostTimer;
    connect(&hostTimer, &QTimer::timeout, this, [this] { hostTimerFires(); });
    m_timed.setRenderStartHook([this] {
        if (m_stage == Seen) {
            m_round.inputToFrame.push_back(msSince(m_sentNs));
            m_stage = Idle;
        }
    });
    m_running = true;
    std::thread mover([this, target] { sendMoves(target); });
    QElapsedTimer elapsed;
    elapsed.start();
    hostTimer.start(1);
    drive(seconds);
    hostTimer.stop();
    m_round.hostTimerRate = m_hostFirings / (elapsed.nsecsElapsed() / 1e9);
    // sendMoves loops until this is false, so the join would not return without it.
    m_running = false;
    mover.join();
    m_timed.setRenderStartHook(nullptr);
    // What is still under way belongs to no measurement.
    QCoreApplication::removePostedEvents(this, probeEventType);
    return m_round;
}

// One move at a time, to a column of its own, at a moment that drifts
// against the frames: after each frame that showed a move, a pause of 0 to
// 3 ms.
void DriveProbe::sendMoves(const QRect &target)
{
    int column = 0;
    unsigned pause = 1;
    while (m_running) {
        const int x = 10 + column;
        // A width of 420 gives columns 0, 7 and so on up to 399, then 6, so x stays within 10 to
        // 409; the width must exceed 20.
        column = (column + 7) % (target.width() - 20);
        m_movedX = x;
        m_sentNs = m_clock.nsecsElapsed();
        // Set last, so that whoever reads Sent finds the column and time of this move.
        m_stage = Sent;
        m_injector.moveTo(target.topLeft() + QPoint(x, target.height() / 2));
        while (m_running && m_stage != Idle && m_clock.nsecsElapsed() - m_sentNs < moveTimeoutNs)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        pause = (pause * 1103515245u + 12345u) & 0x7fffffffu;
        std::this_thread::sleep_for(std::chrono::microseconds(pause % 3000));
    }
}

void DriveProbe::MouseMove(qint32 x, qint32)
{
    // The column tells this move from a late one that has already timed out.
    if (m_stage == Sent && x == m_movedX)
        m_stage = Seen;
}

void DriveProbe::hostTimerFires()
{
    ++m_hostFirings;
    if (m_postedNs < 0) {
        m_postedNs = m_clock.nsecsElapsed();
        QCoreApplication::postEvent(this, new QEvent(probeEventType));
    }
    if (m_repaintNs < 0) {
        m_repaintNs = m_clock.nsecsElapsed();
        m_other.update();
    }
}

bool DriveProbe::event(QEvent *event)
{
    if (event->type() != probeEventType)
        return QObject::event(event);
    m_round.postedEventWait.push_back(msSince(m_postedNs));
    m_postedNs = -1;
    return true;
}
