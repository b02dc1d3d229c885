#ifndef CALLLOG_H
#define CALLLOG_H

#include <QtCore/qhash.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qwindowdefs.h>

// One ordered record of the calls that several test doubles receive, written
// as readable lines such as "manager.AttachWindow(win)" so that a failing
// comparison shows the whole sequence.
class CallLog
{
public:
    // The text of one call: "Operation(first, second)".
    static QString call(const char *operation, const QStringList &arguments = {});

    void record(const QString &call) { m_calls.append(call); }
    QStringList calls() const { return m_calls; }
    QStringList takeCalls();
    void clear() { m_calls.clear(); }

    // Window handles are logged by name, so that expectations need not
    // carry the numbers the window system gave out.
    void nameWindow(WId window, const QString &name) { m_windowNames.insert(window, name); }
    bool hasName(WId window) const { return m_windowNames.contains(window); }
    QString windowName(WId window) const;

private:
    QStringList m_calls;
    QHash<WId, QString> m_windowNames;
};

#endif // CALLLOG_H
