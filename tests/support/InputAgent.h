#ifndef INPUTAGENT_H
#define INPUTAGENT_H

#include <QtCore/qstringlist.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QPoint;
class QWidget;
QT_END_NAMESPACE

// Real input, as a user's pointer and keyboard make it, for widgets that
// the screen fixture's manager (ScreenFixture.h) renders on screen, sent to
// an X server:
// on X11 the one the program shows on (InputAgentXcb.cpp, with the
// stand-in's CPU frames: pointer moves through the input injector, the rest
// with xdotool); in a Windows build under Wine the one Wine shows on, with
// xdotool through the runner's screen agent (InputAgentWine.cpp, with
// Direct3D 11 frames), where Wine turns it into Windows input. Buttons and
// keys are named as xdotool names them on both.
class InputAgent
{
public:
    InputAgent();
    ~InputAgent();

    // Why this run cannot send real input, or an empty string when it can:
    // the tests skip themselves then. It needs what the screen fixture
    // needs.
    static QString unavailability();
    // What keeps a run that can send real input from doing so, or an empty
    // string: the tests fail then.
    static QString fault();

    // Each returns whether the input was sent.
    bool movePointer(const QPoint &global);
    // Clicks the X button (1 left, 2 middle, 3 right, 4 and 5 the wheel's
    // notches up and down) this many times, 60 ms apart.
    bool click(int button, int times = 1);
    // Types the keys: "a", "shift+c", "Return".
    bool pressKeys(const QString &keys);
    // Gives the window the keyboard; the pointer is over it.
    bool focus(QWidget *window);

private:
    // What keeps this platform's input from being sent, once the screen can be.
    static QString inputFault();
    static bool xdotool(const QStringList &arguments);

    class Platform;
    std::unique_ptr<Platform> m_platform;
};

#endif // INPUTAGENT_H
