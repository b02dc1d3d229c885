/*
 * Turns the calls that the doubles receive into log text. Each override first makes strings of its
 * arguments, window handles through the log's names and numbers in decimal, then lets
 * CallLog::call() join them and record() add the double's name. Nothing is drawn, attached or
 * released, so the log line is the whole effect; only LookupViewId and readBack also answer the
 * caller.
 */
#include "RecordingDoubles.h"

using tavrin::dx11::Direct3D11CallbackInterface;

namespace {
QString rendererName(Direct3D11CallbackInterface *renderer)
{
    // Tested before the cast, since a dynamic_cast of null gives null too, and an unbound renderer
    // would then be logged as "unknown" instead of the "null" that CallSequences expects.
    if (!renderer)
        return QStringLiteral("null");
    if (auto *recording = dynamic_cast<RecordingRenderer *>(renderer))
        return recording->name();
    return QStringLiteral("unknown");
}

// Takes 64 bits so that both qint32 and quint32 arguments keep their value: a view id of -1 gives
// "-1", a virtualKey of 0xFFFFFFFF gives "4294967295".
QString number(qint64 value)
{
    return QString::number(value);
}
} // namespace

void RecordingRenderer::ReleaseView(qint32 viewId)
{
    record(CallLog::call("ReleaseView", {number(viewId)}));
}

void RecordingManager::AttachWindow(WId handle)
{
    record(CallLog::call("AttachWindow", {window(handle)}));
}

void RecordingManager::DetachWindow(WId handle)
{
    record(CallLog::call("DetachWindow", {window(handle)}));
}

void RecordingManager::RenderWindow(WId handle)
{
    record(CallLog::call("RenderWindow", {window(handle)}));
}

void RecordingManager::SetWindowRenderer(WId handle, Direct3D11CallbackInterface *renderer,
                                         qint32 viewId)
{
    record(CallLog::call("SetWindowRenderer",
                         {window(handle), rendererName(renderer), number(viewId)}));
}

QImage RecordingManager::readBack(WId handle)
{
    record(CallLog::call("readBack", {window(handle)}));
    // A null image: the caller gets no frame, while the log still shows that it asked.
    return QImage();
}

qint32 RecordingManager::LookupViewId(WId handle)
{
    record(CallLog::call("LookupViewId", {window(handle)}));
    return m_viewId;
}

void RecordingInputHandler::MouseRelease(qint32 button, qint32 x, qint32 y)
{
    record(CallLog::call("MouseRelease", {number(button), number(x), number(y)}));
}

void RecordingInputHandler::MousePress(qint32 button, qint32 x, qint32 y)
{
    record(CallLog::call("MousePress", {number(button), number(x), number(y)}));
}

void RecordingInputHandler::MouseDoubleClick(qint32 button, qint32 x, qint32 y)
{
    record(CallLog::call("MouseDoubleClick", {number(button), number(x), number(y)}));
}

void RecordingInputHandler::MouseMove(qint32 x, qint32 y)
{
    record(CallLog::call("MouseMove", {number(x), number(y)}));
}

void RecordingInputHandler::MouseWheel(qint32 delta)
{
    record(CallLog::call("MouseWheel", {number(delta)}));
}

void RecordingInputHandler::KeyInput(quint32 virtualKey, bool pressed, qint32 flags)
{
    record(CallLog::call("KeyInput", {number(virtualKey),
                                      pressed ? QStringLiteral("true") : QStringLiteral("false"),
                                      number(flags)}));
}
