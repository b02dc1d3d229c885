#include "HostPlatform.h"

#include <cpu/CpuFrameManager.h>

#include <QtCore/qglobal.h>

class HostPlatform::Objects
{
public:
    CpuFrameManager manager;
};

HostPlatform::HostPlatform()
    : m_objects(new Objects)
{
}

HostPlatform::~HostPlatform() = default;

StandInManagerBase &HostPlatform::manager()
{
    return m_objects->manager;
}

// The CPU renderers of the window are all there is.
void HostPlatform::addRenderers(HostWindow &) {}

// An X11 or Wayland session names its display in the environment.
bool sessionHasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
