/*
 * Adds the seconds and nanoseconds of the thread's POSIX CPU clock.
 */
#include "CpuTime.h"

#include <ctime>

double threadCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}
