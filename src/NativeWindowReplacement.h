#ifndef NATIVEWINDOWREPLACEMENT_H
#define NATIVEWINDOWREPLACEMENT_H

#include <QtCore/qnamespace.h>

// Whether Qt replaces a shown top-level's native window when its window
// flags change from before to after and it is shown again. Each platform's
// answer is in a file of its own that CMake picks:
// NativeWindowReplacementWindows.cpp and NativeWindowReplacementGeneric.cpp.
bool flagsChangeReplacesNativeWindow(Qt::WindowFlags before, Qt::WindowFlags after);

#endif // NATIVEWINDOWREPLACEMENT_H
