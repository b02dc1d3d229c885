#include "BareWin32Window.h"

#include <DirectX11HostInterfaces.h>

#include <QtCore/qelapsedtimer.h>

namespace {
const wchar_t windowClass[] = L"DirectX11BenchBareWindow";

void registerClass(WNDPROC procedure)
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW description = {};
    description.lpfnWndProc = procedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hCursor = LoadCursor(nullptr, IDC_ARROW);
    description.lpszClassName = windowClass;
    registered = RegisterClassW(&description) != 0;
}
} // namespace

BareWin32Window::BareWin32Window(const QRect &clientGeometry, bool child)
{
    registerClass(&BareWin32Window::windowProcedure);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    RECT frame = {clientGeometry.left(), clientGeometry.top(), clientGeometry.right() + 1,
                  clientGeometry.bottom() + 1};
    AdjustWindowRect(&frame, style, FALSE);
    m_topLevel = CreateWindowExW(0, windowClass, L"bare Win32 window", style, frame.left, frame.top,
                                 frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_topLevel)
        return;
    if (!child) {
        m_target = m_topLevel;
        return;
    }
    m_target = CreateWindowExW(0, windowClass, L"bare child", WS_CHILD | WS_VISIBLE, 0, 0,
                               clientGeometry.width(), clientGeometry.height(), m_topLevel, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
}

BareWin32Window::~BareWin32Window()
{
    if (m_topLevel)
        DestroyWindow(m_topLevel);
}

long BareWin32Window::renderFor(tavrin::dx11::Direct3D11ManagerInterface &manager,
                                double seconds) const
{
    const WId window = reinterpret_cast<WId>(m_target);
    const qint64 limit = qint64(seconds * 1e9);
    long frames = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < limit) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        manager.RenderWindow(window);
        ++frames;
    }
    return frames;
}

// The swap chain covers the client area: nothing to paint here.
LRESULT CALLBACK BareWin32Window::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    if (message == WM_PAINT) {
        ValidateRect(window, nullptr);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}
