#include "MessageRecorder.h"

namespace {
QStringList recordedMessages;
QtMessageHandler forwardTo = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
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
