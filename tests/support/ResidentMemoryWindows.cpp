/*
 * Reads the working set from the process's memory counters, and gives -1 when the query fails.
 */
#include "ResidentMemory.h"

#include <windows.h>

#include <psapi.h>

qint64 residentMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return -1;
    return qint64(counters.WorkingSetSize);
}
