/*
 * Sends frames to the screen presenter, if the platform made one, and keeps the latest per window
 * either way.
 */
#include "NativeWindowPresenter.h"

#include "ScreenPresenter.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>

NativeWindowPresenter::NativeWindowPresenter()
    : m_screen(createScreenPresenter())
{
}

// Defined here, where ScreenPresenter is a complete type, as unique_ptr needs to delete it.
NativeWindowPresenter::~NativeWindowPresenter() = default;

bool NativeWindowPresenter::presentsToScreen() const
{
    return m_screen != nullptr;
}

QSize NativeWindowPresenter::windowSize(WId window) const
{
    if (m_screen)
        return m_screen->windowSize(window);
    // Without a screen presenter, Qt's own window of that id knows.
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *candidate : windows) {
        // handle() is tested first because winId() would create a native window for a QWindow that
        // has none. A 400x300 window at ratio 2 gives 800x600.
        if (candidate->handle() && candidate->winId() == window)
            return candidate->size() * candidate->devicePixelRatio();
    }
    return QSize();
}

void NativeWindowPresenter::present(WId window, const QImage &frame)
{
    if (m_screen)
        m_screen->present(window, frame);
    // QImage shares its pixels, so keeping the frame copies none.
    m_keptFrames.insert(window, frame);
}

void NativeWindowPresenter::forget(WId window)
{
    if (m_screen)
        m_screen->forget(window);
    m_keptFrames.remove(window);
}

QImage NativeWindowPresenter::lastFrame(WId window) const
{
    return m_keptFrames.value(window);
}
