#include "InputAgent.h"

#include "ScreenAgent.h"

#include <QtCore/qpoint.h>

// Everything goes through the runner's screen agent.
class InputAgent::Platform
{};

InputAgent::InputAgent()
    : m_platform(new Platform)
{
}

InputAgent::~InputAgent() = default;

QString InputAgent::inputFault()
{
    return QString();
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
