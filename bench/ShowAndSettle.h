#ifndef SHOWANDSETTLE_H
#define SHOWANDSETTLE_H

class QWidget;

// Shows the window and returns once the window system has exposed it (or
// after five seconds) and the events that follow, its first paints among
// them, have been handled.
void showAndSettle(QWidget *window);

#endif // SHOWANDSETTLE_H
