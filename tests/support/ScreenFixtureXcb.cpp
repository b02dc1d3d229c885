#include "ScreenFixture.h"

#include <cpu/CpuFrameManager.h>

#include <QtGui/qguiapplication.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qscreen.h>

class ScreenFixture::Platform
{
public:
    CpuFrameManager manager;
};

ScreenFixture::ScreenFixture()
    : m_platform(new Platform)
{
}

ScreenFixture::~ScreenFixture() = default;

QString ScreenFixture::unavailability()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs Qt's xcb platform and an X server");
    return QString();
}

QString ScreenFixture::fault()
{
    if (!CpuFrameManager().presentsToScreen())
        return QStringLiteral("the stand-in was built without its xcb presenter");
    return QString();
}

StandInManagerBase &ScreenFixture::manager()
{
    return m_platform->manager;
}

// The root window of the one X screen that the tests use holds every
// window, in global coordinates.
QImage ScreenFixture::grab(const QRect &area) const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The presenter asks the X server for the window's geometry, which it has
// only for a window that exists.
bool ScreenFixture::isAlive(WId window) const
{
    return !m_platform->manager.presenter().windowSize(window).isEmpty();
}

// Qt's xcb platform makes a shown top-level a new X window at its next
// show when WindowStaysOnTopHint or WindowStaysOnBottomHint changed
// (QXcbWindow::setWindowFlags() and show()); the X windows of native
// children die with the old one. Measured on Qt 5.15 and 6.4: other
// changes, to Qt::Tool and back among them, keep every window.
bool ScreenFixture::flagsChangeReplacesWindows(Qt::WindowFlags before, Qt::WindowFlags after)
{
    return ((before ^ after) & (Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint)) != 0;
}
