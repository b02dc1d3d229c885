/*
 * Formats calls as text and hands over the record by swapping it with an empty list, which starts
 * a new one.
 */
#include "CallLog.h"

QString CallLog::call(const char *operation, const QStringList &arguments)
{
    return QString::fromLatin1(operation) + QLatin1Char('(') + arguments.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

QStringList CallLog::takeCalls()
{
    QStringList calls;
    calls.swap(m_calls);
    return calls;
}

QString CallLog::windowName(WId window) const
{
    // A window without a name appears as its decimal number.
    return m_windowNames.value(window, QString::number(window));
}
