#ifndef SCREENPRESENTER_H
#define SCREENPRESENTER_H

#include <QtCore/qsize.h>
#include <QtGui/qimage.h>
#include <QtGui/qwindowdefs.h>

#include <memory>

// Puts frames drawn on the CPU into the window system's own windows, by
// handle alone. Each window system that the stand-in presents into on
// screen has one, in a file of its own that the build picks for the
// platform.
class ScreenPresenter
{
public:
    virtual ~ScreenPresenter() = default;

    // The window's current size in device pixels, as the window system
    // reports it; empty when the window is unknown.
    virtual QSize windowSize(WId window) const = 0;
    virtual void present(WId window, const QImage &frame) = 0;
    // Drops what the presenter keeps about the window.
    virtual void forget(WId window) = 0;
};

// The presenter for the window system that the application runs on, or
// null where frames stay in memory only (Qt's offscreen platform, and the
// platforms that have no CPU presenter).
std::unique_ptr<ScreenPresenter> createScreenPresenter();

#endif // SCREENPRESENTER_H
