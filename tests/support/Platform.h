#ifndef PLATFORM_H
#define PLATFORM_H

#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

// For tests that read what an X server shows or send it real input: they
// skip themselves unless they run on Qt's xcb platform.
#define SKIP_UNLESS_XCB()                                        \
  do {                                                           \
    if (QGuiApplication::platformName() != QLatin1String("xcb")) \
      QSKIP("needs Qt's xcb platform and an X server");          \
  } while (false)

#endif // PLATFORM_H
