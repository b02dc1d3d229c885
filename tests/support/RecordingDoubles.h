/*
 * Lets a test compare the order of calls across a renderer, a manager and an input handler. An
 * override builds its call's text and hands it to its class's record(), which puts the name and a
 * dot in front and appends the line to the log. Because the doubles hold references to the log, it
 * must outlive them, and doubles that share one need different names for their lines to be told
 * apart.
 */
#ifndef RECORDINGDOUBLES_H
#define RECORDINGDOUBLES_H

#include "CallLog.h"

#include <DirectX11HostInterfaces.h>

#include <QtGui/qimage.h>

// Test doubles of the three host interfaces. Each writes every call, with
// its arguments, into one shared CallLog, prefixed with its own name.

class RecordingRenderer : public tavrin::dx11::Direct3D11CallbackInterface
{
public:
    RecordingRenderer(CallLog &log, const QString &name)
        : m_log(log)
        , m_name(name)
    {
    }
    virtual ~RecordingRenderer() = default;

    // Also read when a manager logs SetWindowRenderer, so the renderer argument there matches the
    // prefix of this renderer's own lines, "R" in both "manager.SetWindowRenderer(win, R, -1)" and
    // "R.ReleaseView(0)".
    QString name() const { return m_name; }

    // The reserved operations are logged in a short form, so an expectation has to say
    // "Reserved1()", not the full method name.
    void ReservedCallbackOperation1() override { record(QStringLiteral("Reserved1()")); }
    void ReservedCallbackOperation2() override { record(QStringLiteral("Reserved2()")); }
    void ReservedCallbackOperation3() override { record(QStringLiteral("Reserved3()")); }
    void ReleaseView(qint32 viewId) override;

private:
    void record(const QString &call) { m_log.record(m_name + QLatin1Char('.') + call); }

    CallLog &m_log;
    QString m_name;
};

// Keeps no record of which windows are attached: AttachWindow and DetachWindow change nothing that
// LookupViewId answers, so a test that wants another answer after a call must set it itself.
class RecordingManager : public tavrin::dx11::Direct3D11ManagerInterface
{
public:
    explicit RecordingManager(CallLog &log, const QString &name = QStringLiteral("manager"))
        : m_log(log)
        , m_name(name)
    {
    }
    virtual ~RecordingManager() = default;

    // What LookupViewId answers, for every window.
    void setViewId(qint32 viewId) { m_viewId = viewId; }
    // A manager's own read-back of a window's last frame, which a host's
    // frame reader calls: none here.
    QImage readBack(WId window);

    void AttachWindow(WId window) override;
    void DetachWindow(WId window) override;
    void ReservedManagerOperation3() override { record(QStringLiteral("Reserved3()")); }
    void RenderWindow(WId window) override;
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override;
    void ReservedManagerOperation6() override { record(QStringLiteral("Reserved6()")); }
    void ReservedManagerOperation7() override { record(QStringLiteral("Reserved7()")); }
    void ReservedManagerOperation8() override { record(QStringLiteral("Reserved8()")); }
    void ReservedManagerOperation9() override { record(QStringLiteral("Reserved9()")); }
    void ReservedManagerOperation10() override { record(QStringLiteral("Reserved10()")); }
    void ReservedManagerOperation11() override { record(QStringLiteral("Reserved11()")); }
    qint32 LookupViewId(WId window) override;

protected:
    void record(const QString &call) { m_log.record(m_name + QLatin1Char('.') + call); }
    // The name is looked up when the call is logged, so naming a window later does not change
    // lines already written.
    QString window(WId handle) const { return m_log.windowName(handle); }

private:
    CallLog &m_log;
    QString m_name;
    // Starts as 0, which counts as a given view id: with a renderer bound, a release then includes
    // ReleaseView(0). A test that wants no view to release sets -1.
    qint32 m_viewId = 0;
};

class RecordingInputHandler : public HandleMouseInterface
{
public:
    explicit RecordingInputHandler(CallLog &log, const QString &name = QStringLiteral("input"))
        : m_log(log)
        , m_name(name)
    {
    }
    virtual ~RecordingInputHandler() = default;

    void MouseRelease(qint32 button, qint32 x, qint32 y) override;
    void MousePress(qint32 button, qint32 x, qint32 y) override;
    void MouseDoubleClick(qint32 button, qint32 x, qint32 y) override;
    void MouseMove(qint32 x, qint32 y) override;
    void MouseWheel(qint32 delta) override;
    void KeyInput(quint32 virtualKey, bool pressed, qint32 flags) override;

private:
    void record(const QString &call) { m_log.record(m_name + QLatin1Char('.') + call); }

    CallLog &m_log;
    QString m_name;
};

#endif // RECORDINGDOUBLES_H
