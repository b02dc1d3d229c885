/*
 * Implements a bare on-screen widget that, while continuous update is on, requests a repaint from
 * a 1 ms timer.
 */
#include "BenchDoubles.h"

#include <QtCore/qtimer.h>

BareWidget::BareWidget(QWidget *parent)
    : QWidget(parent)
{
    winId();
    setAttribute(Qt::WA_PaintOnScreen, true);
    setMouseTracking(true);
}

void BareWidget::setContinuousUpdate(bool enabled)
{
    // The timer exists exactly while updates are on, so a repeated call changes nothing.
    if (enabled == (m_timer != nullptr))
        return;
    if (enabled) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
        m_timer->start(1);
    } else {
        delete m_timer;
        m_timer = nullptr;
    }
}
