/*
 * Stateless queries answered from what Qt itself records about platform, windows and widgets.
 */
#include "WindowSystem.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

bool hasWindowSystem()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

WId liveNativeWindow(const QWidget *widget)
{
    const QWindow *window = widget->windowHandle();
    // The handle is checked first because winId() would create a missing native window.
    return window && window->handle() ? window->winId() : 0;
}

bool canBeSeen(const QWidget *widget)
{
    // Only the top-level carries the minimised state, so it is asked.
    return widget->isVisible() && !widget->window()->isMinimized();
}
