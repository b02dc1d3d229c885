#include "NativeWindowReplacement.h"

#include "WindowSystem.h"

#include <QtGui/qguiapplication.h>

namespace {
// The flags as Qt's xcb platform takes them: a tool tip stays on top.
Qt::WindowFlags xcbEffectiveFlags(Qt::WindowFlags flags)
{
    if ((flags & Qt::WindowType_Mask) == Qt::ToolTip)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}
} // namespace

// Qt's xcb platform makes a new X window for a top-level at its next show
// when staying on top or at the bottom changed, comparing the flags the
// window had with the ones it is given. A platform without a window system
// keeps its windows. Of any other platform nothing is known, so a change
// counts as replacing the window: keeping the native windows aside while
// the top-level is shown is then only a needless round.
bool flagsChangeReplacesNativeWindow(Qt::WindowFlags before, Qt::WindowFlags after)
{
    if (!hasWindowSystem())
        return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const Qt::WindowFlags stacking = Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint;
    return (before & stacking) != (xcbEffectiveFlags(after) & stacking);
}
