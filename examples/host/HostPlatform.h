#ifndef HOSTPLATFORM_H
#define HOSTPLATFORM_H

#include <memory>

class HostWindow;
class StandInManagerBase;

// The stand-in rendering library as this platform has it: the manager the
// host binds (Direct3D 11 on Windows; CPU frames presented with xcb, or kept
// in memory, elsewhere) and the renderers that only this platform can run.
// Made before the host's window and destroyed after it.
class HostPlatform
{
public:
    HostPlatform();
    ~HostPlatform();

    HostPlatform(const HostPlatform &) = delete;
    HostPlatform &operator=(const HostPlatform &) = delete;

    StandInManagerBase &manager();
    // Adds this platform's own renderers to the window's choice.
    void addRenderers(HostWindow &window);

private:
    class Objects;
    std::unique_ptr<Objects> m_objects;
};

// Whether the session has a display that the host can open its window on;
// without one it runs its headless script.
bool sessionHasDisplay();

#endif // HOSTPLATFORM_H
