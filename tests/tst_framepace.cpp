#include <FramePace.h>

#include <QtTest/qtest.h>

// Continuous update's pace (src/FramePace.h) on a clock that the test
// drives: when the frames that continuous update paints start, and from
// when the next frame is due, so that it follows at once instead of waiting
// for the timer.
class FramePaceTest : public QObject
{
    Q_OBJECT

private slots:
    void nextFrameDue_data();
    void nextFrameDue();
};

namespace {
constexpr qint64 nsecsPerUsec = 1000;
} // namespace

void FramePaceTest::nextFrameDue_data()
{
    // The interval, the times at which frames start and the time from
    // which the next frame is due, in microseconds on the pace's clock.
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<QList<qint64>>("frameStarts");
    QTest::addColumn<qint64>("nextDue");
    using Times = QList<qint64>;

    QTest::newRow("one frame an interval")
        << qint64(10000) << Times{0, 10000, 20000} << qint64(30000);
    // The timer fired 4 ms late: the next frame is due when it would have
    // been, not a whole interval after the late one.
    QTest::newRow("a late timer") << qint64(10000) << Times{0, 14000} << qint64(20000);
    // Wine's 1 ms timer fires every 1.19 ms or so: the frames still come
    // one a millisecond, each fifth one following at once.
    QTest::newRow("a timer late every time")
        << qint64(1000) << Times{0, 1190, 2380, 3570} << qint64(4000);
    // Each frame takes 15 ms: the next one is due when it ends, at once.
    QTest::newRow("a long frame") << qint64(10000) << Times{0, 15000, 30000} << qint64(30000);
    // A pause of ten intervals: one frame follows at once, and after it the
    // pace goes on from there, with no frames owed for the pause.
    QTest::newRow("no debt beyond one frame")
        << qint64(10000) << Times{0, 100000, 101000} << qint64(110000);
}

void FramePaceTest::nextFrameDue()
{
    QFETCH(qint64, interval);
    QFETCH(QList<qint64>, frameStarts);
    QFETCH(qint64, nextDue);

    FramePace pace;
    for (qint64 start : frameStarts)
        pace.frameStarts(start * nsecsPerUsec, interval * nsecsPerUsec);
    QVERIFY(!pace.isNextFrameDue(nextDue * nsecsPerUsec - 1));
    QVERIFY(pace.isNextFrameDue(nextDue * nsecsPerUsec));
}

QTEST_APPLESS_MAIN(FramePaceTest)
#include "tst_framepace.moc"
