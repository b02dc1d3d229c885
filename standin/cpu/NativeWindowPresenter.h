#ifndef NATIVEWINDOWPRESENTER_H
#define NATIVEWINDOWPRESENTER_H

#include <QtCore/qhash.h>
#include <QtGui/qimage.h>
#include <QtGui/qwindowdefs.h>

#include <memory>

class ScreenPresenter;

// Puts finished frames into native windows, addressed by handle alone, the
// way a Direct3D swap chain presents into an HWND. Where the platform has a
// screen presenter (xcb on X11) the frame goes into the window on screen.
// Every frame is also kept in memory, the last one of each window, where the
// host can find it to save what the window shows; on Qt's offscreen
// platform and on Windows that is the only place frames go.
class NativeWindowPresenter
{
public:
    NativeWindowPresenter();
    ~NativeWindowPresenter();

    NativeWindowPresenter(const NativeWindowPresenter &) = delete;
    NativeWindowPresenter &operator=(const NativeWindowPresenter &) = delete;

    // The window's current size in device pixels, as the window system
    // reports it; empty when the window is unknown.
    QSize windowSize(WId window) const;
    void present(WId window, const QImage &frame);
    void forget(WId window);

    bool presentsToScreen() const;
    // The last frame presented into the window, wherever it went.
    QImage lastFrame(WId window) const;

private:
    std::unique_ptr<ScreenPresenter> m_screen;
    QHash<WId, QImage> m_keptFrames;
};

#endif // NATIVEWINDOWPRESENTER_H
