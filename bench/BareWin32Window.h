#ifndef BAREWIN32WINDOW_H
#define BAREWIN32WINDOW_H

#include <QtCore/qrect.h>

#include <windows.h>

namespace tavrin {
namespace dx11 {
class Direct3D11ManagerInterface;
} // namespace dx11
} // namespace tavrin

// The floor without Qt: a plain Win32 window (or a child window filling a
// plain top-level one) whose client area has the given size, rendered by
// its own PeekMessage loop, which calls the manager's RenderWindow as fast
// as it can. The loop dispatches every message of the thread, Qt's
// included: they share the thread, as they would in one program.
class BareWin32Window
{
public:
    BareWin32Window(const QRect &clientGeometry, bool child);
    ~BareWin32Window();

    BareWin32Window(const BareWin32Window &) = delete;
    BareWin32Window &operator=(const BareWin32Window &) = delete;

    bool isValid() const { return m_target != nullptr; }
    // The window that is rendered into.
    HWND target() const { return m_target; }
    // Renders for the given time; returns the frames rendered.
    long renderFor(tavrin::dx11::Direct3D11ManagerInterface &manager, double seconds) const;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_topLevel = nullptr;
    HWND m_target = nullptr;
};

#endif // BAREWIN32WINDOW_H
