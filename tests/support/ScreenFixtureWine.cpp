#include "ScreenFixture.h"

#include "ScreenAgent.h"

#include <direct3d11/Direct3D11Manager.h>

#include <QtGui/qguiapplication.h>

#include <windows.h>

class ScreenFixture::Platform
{
public:
    Platform() { manager.setKeepLastFrames(true); }

    Direct3D11Manager manager;
};

ScreenFixture::ScreenFixture()
    : m_platform(new Platform)
{
}

ScreenFixture::~ScreenFixture() = default;

QString ScreenFixture::unavailability()
{
    if (!ScreenAgent::isAvailable())
        return QStringLiteral("needs the X server that Wine shows on: runs under Wine with the "
                              "runner's screen agent (tools/run-under-wine.sh)");
    return QString();
}

QString ScreenFixture::fault()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("windows"))
        return QStringLiteral("runs on Qt's windows platform, not on %1").arg(platform);
    return QString();
}

StandInManagerBase &ScreenFixture::manager()
{
    return m_platform->manager;
}

QImage ScreenFixture::grab(const QRect &area) const
{
    return ScreenAgent::grab(area);
}

bool ScreenFixture::isAlive(WId window) const
{
    return IsWindow(reinterpret_cast<HWND>(window)) != FALSE;
}

// Qt's windows platform changes a window's styles in place: measured under
// Wine on Qt 5.15 and 6.4, every change of a shown top-level's flags, to
// and from staying on top, frameless and Qt::Tool, keeps its window and
// those of its native children.
bool ScreenFixture::flagsChangeReplacesWindows(Qt::WindowFlags, Qt::WindowFlags)
{
    return false;
}
