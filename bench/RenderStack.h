#ifndef RENDERSTACK_H
#define RENDERSTACK_H

#include <memory>

namespace tavrin {
namespace dx11 {
class Direct3D11CallbackInterface;
class Direct3D11ManagerInterface;
} // namespace dx11
} // namespace tavrin

// What the comparison on a window system renders with: the platform's
// manager and a renderer whose frame is a clear and then a load of work
// that the benchmark sets, so that a frame takes the time it wants. Each
// platform's is in a file of its own that CMake picks: CpuRenderStack.cpp
// (the stand-in's CPU frames, presented with xcb), Direct3D11RenderStack.cpp.
class RenderStack
{
public:
    RenderStack();

    RenderStack(const RenderStack &) = delete;
    RenderStack &operator=(const RenderStack &) = delete;

    tavrin::dx11::Direct3D11ManagerInterface &manager() { return *m_manager; }
    tavrin::dx11::Direct3D11CallbackInterface &renderer() { return *m_renderer; }

    // The work a frame does after its clear, in loadUnit; 0 is a clear only.
    // The renderer reads it on every frame.
    int load() const { return m_load; }
    void setLoad(int load) { m_load = load; }

    // What the manager and its frames are, for the table's title.
    static const char *const name;
    static const char *const loadUnit;
    // The least load of a frame that is more than a clear, and where the
    // calibration starts looking.
    static const int leastLoad;
    static const int firstGuess;

private:
    int m_load = 0;
    // Of the platform's types, which the pointers delete: the interfaces
    // cannot. The renderer outlives the manager that calls it.
    std::shared_ptr<tavrin::dx11::Direct3D11CallbackInterface> m_renderer;
    std::shared_ptr<tavrin::dx11::Direct3D11ManagerInterface> m_manager;
};

#endif // RENDERSTACK_H
