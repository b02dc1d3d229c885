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
    ~RenderStack();

    RenderStack(const RenderStack &) = delete;
    RenderStack &operator=(const RenderStack &) = delete;

    tavrin::dx11::Direct3D11ManagerInterface &manager();
    tavrin::dx11::Direct3D11CallbackInterface &renderer();

    // The work a frame does after its clear, in loadUnit; 0 is a clear only.
    int load() const;
    void setLoad(int load);

    // What the manager and its frames are, for the table's title.
    static const char *const name;
    static const char *const loadUnit;
    // The least load of a frame that is more than a clear, and where the
    // calibration starts looking.
    static const int leastLoad;
    static const int firstGuess;

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif // RENDERSTACK_H
