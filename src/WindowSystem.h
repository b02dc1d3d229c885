#ifndef WINDOWSYSTEM_H
#define WINDOWSYSTEM_H

#include <QtGui/qwindowdefs.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// What the window system shows of a widget, as Qt tells it.

// Whether a window system stands behind Qt's windows. Qt's offscreen and
// minimal platforms have none: their screen is only what Qt painted.
bool hasWindowSystem();

// The widget's native window that exists now, or 0. While Qt reparents a
// widget it announces an id of 0 for a moment although the window lives
// on: the platform window tells the two apart.
WId liveNativeWindow(const QWidget *widget);

// Shown, on a shown page, in a window that is not minimised. Qt keeps the
// widgets of a minimised window visible, and shows a page of it (a tab
// switch, show()) although the window stays minimised.
bool canBeSeen(const QWidget *widget);

#endif // WINDOWSYSTEM_H
