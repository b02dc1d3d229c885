#ifndef INPUTINJECTOR_H
#define INPUTINJECTOR_H

#include <QtCore/qpoint.h>

#include <memory>

// Moves the pointer as a person's mouse does: through the window system,
// which queues the move for the program under the pointer, whose event loop
// reads it later as any other input. An injector may be used from a thread
// of its own, so that the GUI thread's loop goes on meanwhile. Each window
// system's is in a file of its own that CMake picks: InputInjectorXcb.cpp
// (the XTest extension, on a connection of its own), InputInjectorWin32.cpp
// (SendInput), NoInputInjector.cpp (neither: it is never valid).
class InputInjector
{
public:
    InputInjector();
    ~InputInjector();

    InputInjector(const InputInjector &) = delete;
    InputInjector &operator=(const InputInjector &) = delete;

    // Whether moves reach the windows of the Qt platform that runs: it is
    // the window system's, and the window system could be reached.
    bool isValid() const;
    // To the position on the screen, in the window system's pixels; whether
    // the window system took the move.
    bool moveTo(const QPoint &position);

    // How the input is sent, for reports.
    static const char *const method;
    // The name of Qt's platform plugin whose windows get the input.
    static const char *const qtPlatformName;

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif // INPUTINJECTOR_H
