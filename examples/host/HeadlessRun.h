#ifndef HEADLESSRUN_H
#define HEADLESSRUN_H

#include <QtCore/qstring.h>

class HostWindow;

// The fixed script that the host runs without a display: start, render with
// continuous update, send input, switch through every renderer, save what
// the window shows, and print a one-line summary (also into the file
// summary names, when it names one).
struct HeadlessRun
{
    int frames = 300;
    QString output;
    QString summary;

    // Returns the process exit code.
    int run(HostWindow &window) const;
};

#endif // HEADLESSRUN_H
