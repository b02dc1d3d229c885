#ifndef SCREENFIXTURE_H
#define SCREENFIXTURE_H

#include <QtCore/qnamespace.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qimage.h>
#include <QtGui/qwindowdefs.h>

#include <memory>

class StandInManagerBase;

// The screen of the window system that the program shows on, for the screen
// scenarios: the stand-in manager that presents frames there, what the
// screen shows, whether a native window still exists, and the platform's
// rule for the window flag changes that replace a top-level's native
// window. On X11 (ScreenFixtureXcb.cpp) the stand-in's CPU frames go into X
// windows and the screen is read from the program's own X server; in a
// Windows build under Wine (ScreenFixtureWine.cpp) the frames are Direct3D
// 11's and the screen is read from the Linux side through the runner's
// screen agent.
class ScreenFixture
{
public:
    ScreenFixture();
    ~ScreenFixture();

    // Why this run cannot read the screen, or an empty string when it can:
    // the tests skip themselves then.
    static QString unavailability();
    // What keeps a run that can read the screen from doing so, or an empty
    // string: the tests fail then.
    static QString fault();

    // The manager that presents frames on this platform's screen. It keeps
    // each window's last frame (StandInManagerBase::lastFrame()), as a host's
    // manager that can read its frames back does.
    StandInManagerBase &manager();

    // What the screen shows in that rectangle of global coordinates; null
    // when it could not be read.
    QImage grab(const QRect &area) const;

    // Whether the window system still has the native window.
    bool isAlive(WId window) const;

    // Whether Qt replaces a shown top-level's native window, and with it the
    // native windows inside it, when its window flags change from one set to
    // another and it is shown again.
    static bool flagsChangeReplacesWindows(Qt::WindowFlags before, Qt::WindowFlags after);

private:
    class Platform;
    std::unique_ptr<Platform> m_platform;
};

#endif // SCREENFIXTURE_H
