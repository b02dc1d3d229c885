#include "InputAgent.h"

bool InputAgent::click(int button, int times)
{
    return xdotool(
        {"click", "--repeat", QString::number(times), "--delay", "60", QString::number(button)});
}

bool InputAgent::pressKeys(const QString &keys)
{
    return xdotool({"key", keys});
}
