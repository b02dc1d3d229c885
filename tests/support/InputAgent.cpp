#include "InputAgent.h"

#include <QtCore/qpoint.h>

bool InputAgent::movePointer(const QPoint &global)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

bool InputAgent::click(int button, int times)
{
    return xdotool(
        {"click", "--repeat", QString::number(times), "--delay", "60", QString::number(button)});
}

bool InputAgent::pressKeys(const QString &keys)
{
    return xdotool({"key", keys});
}
