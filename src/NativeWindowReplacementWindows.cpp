#include "NativeWindowReplacement.h"

// Qt's windows platform changes a window's styles in place: the window
// handle stays for every change of window flags.
bool flagsChangeReplacesNativeWindow(Qt::WindowFlags, Qt::WindowFlags)
{
    return false;
}
