#include "HostPlatform.h"

#include "HostWindow.h"

#include <direct3d11/Direct3D11Manager.h>
#include <scene/PetalRenderer.h>

class HostPlatform::Objects
{
public:
    Direct3D11Manager manager;
    std::unique_ptr<PetalRenderer> petals;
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

void HostPlatform::addRenderers(HostWindow &window)
{
    m_objects->petals.reset(new PetalRenderer(window.controls()));
    window.addRenderer(m_objects->petals->name(), m_objects->petals.get());
}

// Every Windows session that runs a program has a desktop to show it on.
bool sessionHasDisplay()
{
    return true;
}
