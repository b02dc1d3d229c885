/*
 * Turns failed results into warnings, one for each pair of operation and value that a reporter
 * meets. Both checks end in succeeded(), which keeps the pairs in m_reported and takes the text
 * from describe(); a Win32 failure is converted to an HRESULT first. The returned bool is false on
 * a repeat too, when nothing is printed.
 */
#include "HResultReporter.h"

#include <QtCore/qdebug.h>

#include <d3d11.h>
#include <dxgi.h>

namespace {
struct NamedResult
{
    HRESULT value;
    const char *name;
};

// The results a Direct3D 11 program meets, with the names the Windows SDK
// gives them.
const NamedResult knownResults[] = {
    {S_OK, "S_OK"},
    {S_FALSE, "S_FALSE"},
    {E_FAIL, "E_FAIL"},
    {E_INVALIDARG, "E_INVALIDARG"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {E_NOTIMPL, "E_NOTIMPL"},
    {E_NOINTERFACE, "E_NOINTERFACE"},
    {E_POINTER, "E_POINTER"},
    {E_ACCESSDENIED, "E_ACCESSDENIED"},
    {E_UNEXPECTED, "E_UNEXPECTED"},
    {DXGI_ERROR_DEVICE_REMOVED, "DXGI_ERROR_DEVICE_REMOVED"},
    {DXGI_ERROR_DEVICE_RESET, "DXGI_ERROR_DEVICE_RESET"},
    {DXGI_ERROR_DEVICE_HUNG, "DXGI_ERROR_DEVICE_HUNG"},
    {DXGI_ERROR_DRIVER_INTERNAL_ERROR, "DXGI_ERROR_DRIVER_INTERNAL_ERROR"},
    {DXGI_ERROR_INVALID_CALL, "DXGI_ERROR_INVALID_CALL"},
    {DXGI_ERROR_UNSUPPORTED, "DXGI_ERROR_UNSUPPORTED"},
    {DXGI_ERROR_NOT_CURRENTLY_AVAILABLE, "DXGI_ERROR_NOT_CURRENTLY_AVAILABLE"},
    {DXGI_ERROR_NOT_FOUND, "DXGI_ERROR_NOT_FOUND"},
    {DXGI_ERROR_WAS_STILL_DRAWING, "DXGI_ERROR_WAS_STILL_DRAWING"},
    {DXGI_STATUS_OCCLUDED, "DXGI_STATUS_OCCLUDED"},
    {D3D11_ERROR_TOO_MANY_UNIQUE_STATE_OBJECTS, "D3D11_ERROR_TOO_MANY_UNIQUE_STATE_OBJECTS"},
    {D3D11_ERROR_FILE_NOT_FOUND, "D3D11_ERROR_FILE_NOT_FOUND"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE),
     "HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE)"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), "HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER)"},
};
} // namespace

bool HResultReporter::succeeded(HRESULT hr, const char *operation)
{
    if (SUCCEEDED(hr))
        return true;
    // The value is part of the key, so an operation that fails in a new way is reported again:
    // E_FAIL from D3DCompile gives "D3DCompile:80004005".
    QByteArray key(operation);
    key += ':';
    key += QByteArray::number(quint32(hr), 16);
    if (!m_reported.contains(key)) {
        m_reported.insert(key);
        qWarning("%s: %s failed: %s", m_component, operation, qPrintable(describe(hr)));
    }
    return false;
}

bool HResultReporter::succeededWin32(BOOL result, const char *operation)
{
    if (result)
        return true;
    // Read first, since a later Win32 call may overwrite it.
    const DWORD error = GetLastError();
    // HRESULT_FROM_WIN32(0) is S_OK, so a call that failed without setting an error would pass as
    // a success; E_FAIL keeps it a failure.
    return succeeded(error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error), operation);
}

QString HResultReporter::name(HRESULT hr)
{
    for (const NamedResult &known : knownResults) {
        if (known.value == hr)
            return QString::fromLatin1(known.name);
    }
    return QStringLiteral("unknown HRESULT");
}

QString HResultReporter::describe(HRESULT hr)
{
    // Unsigned, as failure codes are negative HRESULTs; the padding makes S_FALSE read 0x00000001.
    const QString value
        = QString::number(quint32(hr), 16).toUpper().rightJustified(8, QLatin1Char('0'));
    return QStringLiteral("0x%1 (%2)").arg(value, name(hr));
}
