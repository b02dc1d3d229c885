/*
 * Makes a plain Win32 window, or a child filling one, and renders into it from a message loop for
 * a set time. The constructor registers the window class before it creates a window. If creation
 * fails the target stays null, which isValid() reports, so that is checked before renderFor().
 * Construction, rendering and destruction belong on one thread, because PeekMessageW sees only the
 * calling thread's messages.
 */
#include "BareWindow.h"

#include <DirectX11HostInterfaces.h>

#include <QtCore/qelapsedtimer.h>

#include <windows.h>

const char *const BareWindow::systemName = "Win32";
const char *const BareWindow::qtPlatformName = "windows";

namespace {
const wchar_t windowClass[] = L"DirectX11BenchBareWindow";

// The swap chain covers the client area: nothing to paint here.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Validating clears the update region; without it WM_PAINT would keep coming and the inner
    // loop of renderFor() would not run out of messages.
    if (message == WM_PAINT) {
        ValidateRect(window, nullptr);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW description = {};
    description.lpfnWndProc = windowProcedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hCursor = LoadCursor(nullptr, IDC_ARROW);
    description.lpszClassName = windowClass;
    registered = RegisterClassW(&description) != 0;
}
} // namespace

// A Win32 window whose loop dispatches every message of the thread, Qt's
// included: they share the thread, as they would in one program.
class BareWindow::Private
{
public:
    HWND topLevel = nullptr;
    HWND target = nullptr;
};

BareWindow::BareWindow(const QRect &geometry, bool child)
    : d(new Private)
{
    registerClass();
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    // QRect::right() is left + width - 1, while a RECT's right edge is exclusive: left 40 and
    // width 320 give 359, so the edge is 360.
    RECT frame = {geometry.left(), geometry.top(), geometry.right() + 1, geometry.bottom() + 1};
    AdjustWindowRect(&frame, style, FALSE);
    d->topLevel = CreateWindowExW(0, windowClass, L"bare Win32 window", style, frame.left,
                                  frame.top, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!d->topLevel || !child) {
        d->target = d->topLevel;
        return;
    }
    d->target = CreateWindowExW(0, windowClass, L"bare child", WS_CHILD | WS_VISIBLE, 0, 0,
                                geometry.width(), geometry.height(), d->topLevel, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
}

BareWindow::~BareWindow()
{
    // Destroying the top-level window destroys its child as well.
    if (d->topLevel)
        DestroyWindow(d->topLevel);
}

bool BareWindow::isValid() const
{
    return d->target != nullptr;
}

WId BareWindow::target() const
{
    return reinterpret_cast<WId>(d->target);
}

void BareWindow::renderFor(tavrin::dx11::Direct3D11ManagerInterface &manager, double seconds) const
{
    const qint64 limit = qint64(seconds * 1e9);
    QElapsedTimer clock;
    clock.start();
    // The time is checked only between frames, so the last frame can run past the limit.
    while (clock.nsecsElapsed() < limit) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        manager.RenderWindow(target());
    }
}
