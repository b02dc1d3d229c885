#include "SceneInputHandler.h"

#include <QtCore/qnamespace.h>

#include <cmath>

namespace {
constexpr qint32 LeftButton = Qt::LeftButton;

// Virtual keys arrive as the platform reports them: Windows virtual-key
// codes, or X11 key symbols. The keys used here agree on both for letters
// and space; plus and minus differ.
bool isKey(quint32 virtualKey, std::initializer_list<quint32> codes)
{
    for (quint32 code : codes) {
        if (virtualKey == code)
            return true;
    }
    return false;
}
} // namespace

void SceneInputHandler::MousePress(qint32 button, qint32 x, qint32 y)
{
    if (button != LeftButton)
        return;
    m_dragging = true;
    m_lastPosition = QPoint(x, y);
}

void SceneInputHandler::MouseRelease(qint32 button, qint32, qint32)
{
    if (button == LeftButton)
        m_dragging = false;
}

void SceneInputHandler::MouseDoubleClick(qint32 button, qint32, qint32)
{
    if (button == LeftButton) {
        m_controls.pan = QPointF();
        m_controls.zoom = 1.0;
    }
}

void SceneInputHandler::MouseMove(qint32 x, qint32 y)
{
    if (!m_dragging)
        return;
    m_controls.pan += QPointF(x - m_lastPosition.x(), y - m_lastPosition.y());
    m_lastPosition = QPoint(x, y);
}

void SceneInputHandler::MouseWheel(qint32 delta)
{
    // One notch (120) zooms by 10 %.
    m_controls.zoom = qBound(0.1, m_controls.zoom * std::pow(1.1, delta / 120.0), 10.0);
}

void SceneInputHandler::KeyInput(quint32 virtualKey, bool pressed, qint32)
{
    if (!pressed)
        return;
    if (isKey(virtualKey, {0x20}))
        m_controls.paused = !m_controls.paused;
    else if (isKey(virtualKey, {0x43, 0x63}))
        ++m_controls.palette;
    else if (isKey(virtualKey, {0xBB, 0x6B, 0x2B, 0xFFAB}))
        m_controls.speed = qMin(m_controls.speed * 1.5, 8.0);
    else if (isKey(virtualKey, {0xBD, 0x6D, 0x2D, 0xFFAD}))
        m_controls.speed = qMax(m_controls.speed / 1.5, 0.125);
}
