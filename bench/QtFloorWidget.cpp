#include "QtFloorWidget.h"

#include <DirectX11HostInterfaces.h>

QtFloorWidget::QtFloorWidget(tavrin::dx11::Direct3D11ManagerInterface &manager)
    : m_manager(manager)
{
    // Asking for the id makes Qt create the native window now.
    winId();
    setAttribute(Qt::WA_PaintOnScreen, true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
}

void QtFloorWidget::setRunning(bool running)
{
    if (running)
        m_timer.start();
    else
        m_timer.stop();
}

void QtFloorWidget::paintEvent(QPaintEvent *)
{
    m_manager.RenderWindow(winId());
}
