#include "MessageRecorder.h"

#include <QtGui/qguiapplication.h>

namespace {
QStringList recordedMessages;
QtMessageHandler forwardTo = nullptr;

// What Qt's own platform code prints about the system it runs on, whatever
// the widget does: Qt 6's windows platform under Wine 8 (measured with Qt
// 6.4.2 and 6.8.2). Qt asks Windows to scale the frame of every top-level
// window it creates with the monitor's DPI (EnableNonClientDpiScaling, which
// Qt 5.15 does not call); Wine 8 reports per-monitor DPI awareness but does
// not implement that call, and Qt prints a critical message for each window.
// Qt 6.8 also asks for per-monitor DPI awareness version 2, which Wine does
// not support, and reads each monitor's device interface, which Wine does
// not offer; it warns about each when it starts and reads its screens.
bool isAboutThePlatform(const QString &message)
{
    static const QLatin1String wineMessages[] = {
        QLatin1String("EnableNonClientDpiScaling() failed for HWND "),
        QLatin1String("QtWindows::DpiAwareness::PerMonitorVersion2 is not supported by current "
                      "system."),
        QLatin1String("\"Unable to open monitor interface to "),
    };
    if (QT_VERSION_MAJOR != 6 || QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    for (const QLatin1String &wineMessage : wineMessages) {
        if (message.startsWith(wineMessage))
            return true;
    }
    return false;
}

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !isAboutThePlatform(message))
        recordedMessages.append(message);
    if (forwardTo)
        forwardTo(type, context, message);
}
} // namespace

MessageRecorder::MessageRecorder()
    : m_previous(qInstallMessageHandler(recordMessage))
{
    forwardTo = m_previous;
}

MessageRecorder::~MessageRecorder()
{
    qInstallMessageHandler(m_previous);
    forwardTo = nullptr;
}

QStringList MessageRecorder::takeMessages()
{
    QStringList messages;
    messages.swap(recordedMessages);
    return messages;
}
