#include "SessionDisplay.h"

// Every Windows session that runs a program has a desktop to show it on.
bool sessionHasDisplay()
{
    return true;
}
