/*
 * Turns a widget-local point into a real absolute mouse move.
 */
#include "QueuedInput.h"

#include <QtWidgets/qwidget.h>

#include <windows.h>

namespace {
// SendInput's absolute coordinates run from 0 to 65535 across the primary
// screen.
LONG absolute(int pixel, int metric)
{
    // Dividing by the last pixel's index maps both ends exactly: with a metric of 1920, pixel 0
    // gives 0, 960 gives 32784 and 1919 gives 65535.
    return LONG((pixel * 65535LL) / (GetSystemMetrics(metric) - 1));
}
} // namespace

void queueMouseMove(QWidget *widget, const QPoint &position)
{
    const QPoint global = widget->mapToGlobal(position);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = absolute(global.x(), SM_CXSCREEN);
    input.mi.dy = absolute(global.y(), SM_CYSCREEN);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}
