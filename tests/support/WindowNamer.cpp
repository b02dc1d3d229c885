#include "WindowNamer.h"

#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

WindowNamer::WindowNamer(CallLog &log, QWidget *widget)
    : QObject(widget)
    , m_log(log)
    , m_widget(widget)
{
    nameCurrentWindow();
    widget->installEventFilter(this);
}

bool WindowNamer::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::WinIdChange)
        nameCurrentWindow();
    return false;
}

// Reads the window from Qt's platform window: while Qt reparents a widget it
// announces an id of 0 for a window that lives on.
void WindowNamer::nameCurrentWindow()
{
    const QWindow *window = m_widget->windowHandle();
    if (!window || !window->handle() || m_log.hasName(window->winId()))
        return;
    ++m_windows;
    m_log.nameWindow(window->winId(), m_windows == 1 ? QStringLiteral("win")
                                                     : QStringLiteral("win%1").arg(m_windows));
}
