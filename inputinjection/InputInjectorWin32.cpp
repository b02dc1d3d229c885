/*
 * Turns a position in primary-screen pixels into one absolute SendInput() mouse event, keeping no
 * state between moves; isValid() depends only on the running Qt platform.
 */
#include "InputInjector.h"

#include <QtGui/qguiapplication.h>

#include <windows.h>

const char *const InputInjector::method = "SendInput";
const char *const InputInjector::qtPlatformName = "windows";

namespace {
// SendInput's absolute coordinates run from 0 to 65535 across the primary
// screen.
LONG absolute(int pixel, int metric)
{
    // Dividing by the size less one puts the last pixel on the last coordinate: 1919 of 1920 gives
    // 65535. The 64-bit factor keeps the product from overflowing int.
    return LONG((pixel * 65535LL) / (GetSystemMetrics(metric) - 1));
}
} // namespace

class InputInjector::Private
{};

InputInjector::InputInjector() = default;
InputInjector::~InputInjector() = default;

bool InputInjector::isValid() const
{
    return QGuiApplication::platformName() == QLatin1String(qtPlatformName);
}

bool InputInjector::moveTo(const QPoint &position)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = absolute(position.x(), SM_CXSCREEN);
    input.mi.dy = absolute(position.y(), SM_CYSCREEN);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return SendInput(1, &input, sizeof(input)) == 1;
}
