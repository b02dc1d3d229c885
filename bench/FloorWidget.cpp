/*
 * Drives a plain native widget from a timer: a timeout asks for a paint, and paintEvent counts it
 * and passes the window id to the manager, if there is one.
 */
#include "FloorWidget.h"

#include <QtGui/qevent.h>

FloorWidget::FloorWidget(tavrin::dx11::Direct3D11ManagerInterface *manager, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
{
    // Asking for the id makes Qt create the native window now.
    winId();
    setAttribute(Qt::WA_PaintOnScreen, true);
    setMouseTracking(true);
    // repaint() paints before the timeout returns, while several update() calls may merge into one
    // paint.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_atOnce ? repaint() : update(); });
}

void FloorWidget::drive(int intervalMs, bool atOnce)
{
    m_atOnce = atOnce;
    if (intervalMs < 0)
        m_timer.stop();
    else
        m_timer.start(intervalMs);
}

void FloorWidget::paintEvent(QPaintEvent *)
{
    ++m_paints;
    if (m_manager)
        m_manager->RenderWindow(winId());
}

void FloorWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_input)
        m_input->MouseMove(event->pos().x(), event->pos().y());
}
