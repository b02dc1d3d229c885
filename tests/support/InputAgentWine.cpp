#include "InputAgent.h"

#include "ScreenAgent.h"

#include <direct3d11/Direct3D11Manager.h>

#include <QtCore/qpoint.h>
#include <QtGui/qguiapplication.h>

class InputAgent::Platform
{
public:
    Direct3D11Manager manager;
};

InputAgent::InputAgent()
    : m_platform(new Platform)
{
}

InputAgent::~InputAgent() = default;

QString InputAgent::unavailability()
{
    if (!ScreenAgent::isAvailable())
        return QStringLiteral("sends X input: runs under Wine with the runner's screen agent "
                              "(tools/run-under-wine.sh)");
    return QString();
}

QString InputAgent::fault()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("windows"))
        return QStringLiteral("runs on Qt's windows platform, not on %1").arg(platform);
    return QString();
}

StandInManagerBase &InputAgent::manager()
{
    return m_platform->manager;
}

bool InputAgent::movePointer(const QPoint &global)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

// Wine's window handles are no X windows; a click makes the window under the
// pointer the X server's focus.
bool InputAgent::focus(QWidget *)
{
    return click(1);
}

bool InputAgent::xdotool(const QStringList &arguments)
{
    return ScreenAgent::xdotool(arguments);
}
