#ifndef NATIVEWINDOWPRESENTER_H
#define NATIVEWINDOWPRESENTER_H

#include <QtCore/qhash.h>
#include <QtGui/qimage.h>
#include <QtGui/qwindowdefs.h>

#include <memory>

// Puts finished frames into native windows, addressed by handle alone, the
// way a Direct3D swap chain presents into an HWND. On X11 the frame goes into
// the window with xcb; on platforms without a native surface (Qt's offscreen
// platform) it only keeps the last frame of each window in memory, where the
// host can find it to save what the window would show.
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
    class XcbConnection;
    std::unique_ptr<XcbConnection> m_xcb;
    QHash<WId, QImage> m_keptFrames;
};

#endif // NATIVEWINDOWPRESENTER_H
