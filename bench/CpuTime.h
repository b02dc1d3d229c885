#ifndef CPUTIME_H
#define CPUTIME_H

// The processor time that this process has used so far, user and system
// together, in seconds.
double processCpuSeconds();

#endif // CPUTIME_H
