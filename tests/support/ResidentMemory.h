#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

#include <QtCore/qglobal.h>

// The memory of this process that is resident in RAM now, in bytes (the
// resident set on Linux, the working set on Windows), or -1 when the system
// does not tell. Each platform answers in a file of its own.
qint64 residentMemoryBytes();

#endif // RESIDENTMEMORY_H
