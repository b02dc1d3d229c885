/*
 * Shows a widget and pumps events by hand, so the caller needs no running event loop.
 */
#include "ShowAndSettle.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

void showAndSettle(QWidget *window)
{
    // Comes before the wait because windowHandle() can be null until the native window exists.
    window->show();
    QElapsedTimer clock;
    clock.start();
    while (!window->windowHandle()->isExposed() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}
