#ifndef FRAMEPACE_H
#define FRAMEPACE_H

#include <QtCore/qglobal.h>

// Continuous update's pace: one frame an interval on a clock, rather than a
// wait of an interval after each frame. A timer that fires late (Wine's
// 1 ms timer fires about 840 times a second) or a frame that takes longer
// than the interval leaves the next frame due when this one ends, so that
// it follows at once; after a pause no debt is kept beyond one frame.
// Times are nanoseconds on one clock.
class FramePace
{
public:
    // A frame starts at now, with frames an interval apart: the next one is
    // due an interval after this one was, or an interval from now when this
    // one came more than an interval late.
    void frameStarts(qint64 now, qint64 interval)
    {
        m_due = qMax(m_due, now - interval) + interval;
    }

    bool isNextFrameDue(qint64 now) const { return now >= m_due; }

private:
    qint64 m_due = 0;
};

#endif // FRAMEPACE_H
