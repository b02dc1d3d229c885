#ifndef SCENEINPUTHANDLER_H
#define SCENEINPUTHANDLER_H

#include "SceneControls.h"

#include <DirectX11HostInterfaces.h>

// Turns the widget's input into changes of the scene: drag with the left
// button to pan, the wheel to zoom, space to pause, + and - for speed, C for
// the next palette.
class SceneInputHandler : public HandleMouseInterface
{
public:
    explicit SceneInputHandler(SceneControls &controls)
        : m_controls(controls)
    {
    }
    virtual ~SceneInputHandler() = default;

    void MouseRelease(qint32 button, qint32 x, qint32 y) override;
    void MousePress(qint32 button, qint32 x, qint32 y) override;
    void MouseDoubleClick(qint32 button, qint32 x, qint32 y) override;
    void MouseMove(qint32 x, qint32 y) override;
    void MouseWheel(qint32 delta) override;
    void KeyInput(quint32 virtualKey, bool pressed, qint32 flags) override;

private:
    SceneControls &m_controls;
    bool m_dragging = false;
    QPoint m_lastPosition;
};

#endif // SCENEINPUTHANDLER_H
