#include "CpuTime.h"

#include <windows.h>

namespace {
// FILETIME counts 100 ns intervals.
double seconds(const FILETIME &time)
{
    const ULONGLONG intervals = (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return double(intervals) / 1e7;
}
} // namespace

double processCpuSeconds()
{
    FILETIME creation, exit, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user))
        return 0;
    return seconds(kernel) + seconds(user);
}
