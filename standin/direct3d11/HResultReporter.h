#ifndef HRESULTREPORTER_H
#define HRESULTREPORTER_H

#include <QtCore/qbytearray.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>

#include <windows.h>

// Checks the HRESULTs of Direct3D 11 and DXGI calls. A failure is reported
// with qWarning, with the operation, the value and its name, the first time
// that operation fails with that value: a call that fails on every frame
// says so once, not a thousand times a second.
class HResultReporter
{
public:
    explicit HResultReporter(const char *component)
        : m_component(component)
    {
    }

    // True when hr is a success code; otherwise reports it (once) and
    // returns false.
    bool succeeded(HRESULT hr, const char *operation);
    // The failure of a Win32 call, taken from GetLastError().
    bool succeededWin32(BOOL result, const char *operation);

    static QString name(HRESULT hr);
    static QString describe(HRESULT hr);

private:
    const char *m_component;
    QSet<QByteArray> m_reported;
};

#endif // HRESULTREPORTER_H
