#ifndef SCENECONTROLS_H
#define SCENECONTROLS_H

#include <QtCore/qpoint.h>

// What the user's input changes in the stand-in scenes. The input handler
// writes it; the renderers read it on every frame.
struct SceneControls
{
    QPointF pan;         // pixels, changed by dragging with the left button
    double zoom = 1.0;   // changed by the wheel
    double speed = 1.0;  // changed by the + and - keys
    int palette = 0;     // changed by the C key
    bool paused = false; // changed by the space bar
};

#endif // SCENECONTROLS_H
