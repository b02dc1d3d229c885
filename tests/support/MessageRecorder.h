#ifndef MESSAGERECORDER_H
#define MESSAGERECORDER_H

#include <QtCore/qstringlist.h>

// Collects every warning, critical and fatal message that Qt prints while it
// is installed, so that a test can demand that the widget made Qt print none.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    QStringList takeMessages();

private:
    QtMessageHandler m_previous;
};

#endif // MESSAGERECORDER_H
