#ifndef POINTERBUTTONROWS_H
#define POINTERBUTTONROWS_H

#include <QtCore/qpoint.h>
#include <QtTest/qtest.h>

// The rows of the tests that click with real pointer input through the X
// server: the X button, the Qt button value the input handler must get, and
// the widget-local point clicked. Each row has its own point, since Qt
// drops a move to the position it saw last.
inline void addPointerButtonRows()
{
    QTest::addColumn<QString>("xButton");
    QTest::addColumn<int>("qtButton");
    QTest::addColumn<QPoint>("local");
    QTest::newRow("left") << "1" << 1 << QPoint(57, 81);
    QTest::newRow("middle") << "2" << 4 << QPoint(12, 190);
    QTest::newRow("right") << "3" << 2 << QPoint(299, 0);
}

#endif // POINTERBUTTONROWS_H
