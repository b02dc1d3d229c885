#ifndef TIMEDMANAGER_H
#define TIMEDMANAGER_H

#include "CpuTime.h"

#include <DirectX11HostInterfaceDefaults.h>

#include <QtCore/qelapsedtimer.h>

#include <functional>

// Passes every call on to a manager and adds up the wall time and the
// calling thread's processor time that its RenderWindow takes, so that a
// frame's cost splits into the manager's and renderer's part and the part of
// the loop around it. A frame can also keep the calling thread busy inside
// RenderWindow for a while, as a renderer that records its draw calls on
// the GUI thread does.
class TimedManager : public Direct3D11ManagerDefaults
{
public:
    explicit TimedManager(tavrin::dx11::Direct3D11ManagerInterface &manager)
        : m_manager(manager)
    {
    }
    virtual ~TimedManager() = default;

    void AttachWindow(WId window) override { m_manager.AttachWindow(window); }
    void DetachWindow(WId window) override { m_manager.DetachWindow(window); }
    void RenderWindow(WId window) override
    {
        if (m_renderStartHook)
            m_renderStartHook();
        const double cpuBefore = threadCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        while (clock.nsecsElapsed() < m_busyNanoseconds) {
        }
        m_manager.RenderWindow(window);
        m_renderNanoseconds += clock.nsecsElapsed();
        m_renderCpuSeconds += threadCpuSeconds() - cpuBefore;
        ++m_renders;
    }
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override
    {
        m_manager.SetWindowRenderer(window, renderer, viewId);
    }
    qint32 LookupViewId(WId window) override { return m_manager.LookupViewId(window); }

    // How long each RenderWindow spins on the calling thread before it
    // renders.
    void setBusyMs(double ms) { m_busyNanoseconds = qint64(ms * 1e6); }
    // Called as each RenderWindow starts, before it is timed; none when empty.
    void setRenderStartHook(std::function<void()> hook) { m_renderStartHook = std::move(hook); }

    qint64 renderNanoseconds() const { return m_renderNanoseconds; }
    double renderCpuSeconds() const { return m_renderCpuSeconds; }
    qint64 renders() const { return m_renders; }

private:
    tavrin::dx11::Direct3D11ManagerInterface &m_manager;
    qint64 m_renderNanoseconds = 0;
    double m_renderCpuSeconds = 0;
    qint64 m_renders = 0;
    qint64 m_busyNanoseconds = 0;
    std::function<void()> m_renderStartHook;
};

#endif // TIMEDMANAGER_H
