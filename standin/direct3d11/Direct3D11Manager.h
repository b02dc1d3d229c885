#ifndef DIRECT3D11MANAGER_H
#define DIRECT3D11MANAGER_H

#include "HResultReporter.h"
#include <common/StandInManagerBase.h>

#include <QtCore/qhash.h>

#include <memory>
#include <unordered_map>

class Direct3D11Device;
class WindowSwapChain;
struct Direct3D11Frame;

// The stand-in rendering library's Direct3D 11 manager. It makes one device
// and gives every attached window a swap chain of its own, at the window's
// client size (the widget passes no size: RenderWindow reads it from the
// window and resizes the buffers when it changed). RenderWindow has the
// window's renderer draw, with Direct3D (Direct3D11Renderer) or on the CPU
// (CpuFrameRenderer, whose image is uploaded into the back buffer), and
// presents.
//
// Nothing here throws or stops: every failing HRESULT is reported once with
// qWarning, and the frame that failed is left out, so that the window keeps
// what it showed. When the device is lost (DXGI_ERROR_DEVICE_REMOVED or
// _RESET) the device and every swap chain are made again, and renderers
// learn it from the frame's device generation.
class Direct3D11Manager : public StandInManagerBase
{
public:
    Direct3D11Manager();
    virtual ~Direct3D11Manager();

    Direct3D11Manager(const Direct3D11Manager &) = delete;
    Direct3D11Manager &operator=(const Direct3D11Manager &) = delete;

    void RenderWindow(WId window) override;

    bool hasDevice() const;
    // "hardware" or "WARP", empty without a device.
    QString driverName() const;
    quint64 deviceGeneration() const { return m_deviceGeneration; }
    // The size of the window's swap chain, empty when it has none.
    QSize swapChainSize(WId window) const;

    bool presentsToScreen() const override { return true; }
    // With keepLastFrames, each frame is read back from the back buffer
    // before it is presented; lastFrame answers the window's last one.
    QImage lastFrame(WId window) const override { return m_lastFrames.value(window); }
    void setKeepLastFrames(bool keep);

    // For tests: the next Present of any window is taken to have answered
    // reason (DXGI_ERROR_DEVICE_REMOVED or _RESET), as a real device loss
    // would, and the manager recovers as it would from one.
    void simulateDeviceLoss(HRESULT reason);

protected:
    bool canDrawWith(tavrin::dx11::Direct3D11CallbackInterface *renderer) const override;
    void releaseWindow(WId window) override;

private:
    bool ensureDevice();
    WindowSwapChain *swapChainFor(WId window);
    bool clientSize(HWND window, QSize &size);
    HRESULT drawFrame(WindowSwapChain &swapChain, const AttachedWindow &attached);
    HRESULT presentFrame(WId window, WindowSwapChain &swapChain);
    bool renderOnce(WId window, const AttachedWindow &attached);
    void recoverFromDeviceLoss(HRESULT hr);

    HResultReporter m_reporter;
    std::unique_ptr<Direct3D11Device> m_device;
    std::unordered_map<WId, std::unique_ptr<WindowSwapChain>> m_swapChains;
    QHash<WId, QImage> m_lastFrames;
    quint64 m_deviceGeneration = 0;
    HRESULT m_simulatedLoss = S_OK;
    bool m_keepLastFrames = false;
    bool m_deviceCreationFailed = false;
};

#endif // DIRECT3D11MANAGER_H
