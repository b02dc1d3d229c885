#ifndef SCREENAGENT_H
#define SCREENAGENT_H

#include <QtCore/qrect.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtTest/qtest.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// For a Windows test program run under Wine by tools/run-under-wine.sh with
// its screen agent (tools/screen-agent.sh):
// what the X server shows, and real X input, from the Linux side. Each call
// writes a request file into the folder that DIRECTX11WIDGET_SCREEN_AGENT
// names and waits, with the event loop running, for the script's answer.
// Windows' screen coordinates are the X server's under Wine.
namespace ScreenAgent {

// Whether the program runs under the script.
bool isAvailable();

// The X server's screen in that rectangle of screen coordinates; null when
// the request failed.
QImage grab(const QRect &area);
// The widget's area of the screen.
QImage grabWidget(const QWidget *widget);

// Runs xdotool with these arguments on the X server; true when it exited 0.
bool xdotool(const QStringList &arguments);

} // namespace ScreenAgent

// Skips the test unless the program runs under the screen agent, and then
// requires Qt's windows platform. what says what the test does with it.
#define SKIP_UNLESS_SCREEN_AGENT(what)                                    \
  do {                                                                    \
    if (!ScreenAgent::isAvailable())                                      \
      QSKIP(what ": runs under Wine with the runner's screen agent "      \
                 "(tools/run-under-wine.sh)");                            \
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows")); \
  } while (false)

#endif // SCREENAGENT_H
