/*
 * Sums the kernel and user times Windows keeps for the calling thread, or returns 0 when they
 * cannot be read.
 */
#include "CpuTime.h"

#include <windows.h>

double threadCpuSeconds()
{
    FILETIME creation, exit, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user))
        return 0;
    // FILETIME counts 100 ns intervals.
    const auto seconds = [](const FILETIME &time) {
        return double((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}
