#ifndef SESSIONDISPLAY_H
#define SESSIONDISPLAY_H

// Whether the session has a display that the host can open its window on;
// without one it runs its headless script. Each platform answers in a file
// of its own.
bool sessionHasDisplay();

#endif // SESSIONDISPLAY_H
