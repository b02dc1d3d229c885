#include "CallLog.h"

QStringList CallLog::takeCalls()
{
    QStringList calls;
    calls.swap(m_calls);
    return calls;
}

QString CallLog::windowName(WId window) const
{
    return m_windowNames.value(window, QString::number(window));
}
