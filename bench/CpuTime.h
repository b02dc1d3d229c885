#ifndef CPUTIME_H
#define CPUTIME_H

// The processor time that the calling thread has used so far, user and
// system together, in seconds.
double threadCpuSeconds();

#endif // CPUTIME_H
