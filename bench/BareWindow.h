#ifndef BAREWINDOW_H
#define BAREWINDOW_H

#include <QtCore/qrect.h>
#include <QtGui/qwindowdefs.h>

#include <memory>

namespace tavrin {
namespace dx11 {
class Direct3D11ManagerInterface;
} // namespace dx11
} // namespace tavrin

// The floor without Qt: a plain native window (or a child window filling a
// plain top-level one) whose client area has the given geometry, rendered by
// a loop of its own that handles the window system's events and calls the
// manager's RenderWindow as fast as it can. Each window system's is in a
// file of its own that CMake picks: BareXcbWindow.cpp, BareWin32Window.cpp.
class BareWindow
{
public:
    BareWindow(const QRect &geometry, bool child);
    ~BareWindow();

    BareWindow(const BareWindow &) = delete;
    BareWindow &operator=(const BareWindow &) = delete;

    // Whether the window was made and is shown.
    bool isValid() const;
    // The window that is rendered into.
    WId target() const;
    void renderFor(tavrin::dx11::Direct3D11ManagerInterface &manager, double seconds) const;

    // The window system, as the benchmark's rows name it ("xcb", "Win32").
    static const char *const systemName;
    // The name of Qt's platform plugin for that window system.
    static const char *const qtPlatformName;

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif // BAREWINDOW_H
