#ifndef CPUFRAMEMANAGER_H
#define CPUFRAMEMANAGER_H

#include "NativeWindowPresenter.h"
#include <common/StandInManagerBase.h>

class CpuFrameRenderer;

// The stand-in rendering library's manager for CPU-drawn frames: on
// RenderWindow it has the window's renderer draw a frame at the window's
// current size and presents it into the window.
class CpuFrameManager : public StandInManagerBase
{
public:
    virtual ~CpuFrameManager() = default;

    void RenderWindow(WId window) override;

    CpuFrameRenderer *renderer(WId window) const;
    const NativeWindowPresenter &presenter() const { return m_presenter; }
    bool presentsToScreen() const override { return m_presenter.presentsToScreen(); }
    QImage lastFrame(WId window) const override { return m_presenter.lastFrame(window); }

protected:
    bool canDrawWith(tavrin::dx11::Direct3D11CallbackInterface *renderer) const override;
    void releaseWindow(WId window) override;

private:
    NativeWindowPresenter m_presenter;
};

#endif // CPUFRAMEMANAGER_H
