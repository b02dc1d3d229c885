/*
 * Turns clicks and keys into xdotool arguments and leaves the screen checks to ScreenFixture.
 */
#include "InputAgent.h"

#include "ScreenFixture.h"

QString InputAgent::unavailability()
{
    return ScreenFixture::unavailability();
}

QString InputAgent::fault()
{
    const QString screenFault = ScreenFixture::fault();
    // A screen fault comes first; inputFault() is asked only when there is none.
    return screenFault.isEmpty() ? inputFault() : screenFault;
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
