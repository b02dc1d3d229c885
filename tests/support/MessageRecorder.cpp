#include "MessageRecorder.h"

#include <QtGui/qguiapplication.h>

namespace {
QStringList recordedMessages;
QtMessageHandler forwardTo = nullptr;

// What Qt's own platform code prints about the system it runs on, whatever
// the widget does. Qt 6's windows platform asks Windows to scale the frame
// of every top-level window it creates with the monitor's DPI
// (EnableNonClientDpiScaling, which Qt 5.15 does not call); Wine 8 reports
// per-monitor DPI awareness but does not implement that call, and Qt prints
// a critical message for each window.
bool isAboutThePlatform(const QString &message)
{
    return QT_VERSION_MAJOR == 6 && QGuiApplication::platformName() == QLatin1String("windows")
           && message.startsWith(QLatin1String("EnableNonClientDpiScaling() failed"));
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
