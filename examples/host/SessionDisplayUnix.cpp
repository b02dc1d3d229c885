#include "SessionDisplay.h"

#include <QtCore/qglobal.h>

// An X11 or Wayland session names its display in the environment.
bool sessionHasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
