#include "Direct3D11Manager.h"

#include "Direct3D11Device.h"
#include "Direct3D11Frame.h"
#include "Direct3D11Renderer.h"
#include "WindowSwapChain.h"
#include <cpu/CpuFrameRenderer.h>

namespace {
HWND toHwnd(WId window)
{
    return reinterpret_cast<HWND>(window);
}
} // namespace

Direct3D11Manager::Direct3D11Manager()
    : m_reporter("Direct3D11Manager")
{
}

// The swap chains go before the device they were made with.
Direct3D11Manager::~Direct3D11Manager()
{
    m_swapChains.clear();
    m_device.reset();
}

bool Direct3D11Manager::hasDevice() const
{
    return m_device != nullptr;
}

QString Direct3D11Manager::driverName() const
{
    if (!m_device)
        return QString();
    return m_device->driverType() == D3D_DRIVER_TYPE_HARDWARE ? QStringLiteral("hardware")
                                                              : QStringLiteral("WARP");
}

QSize Direct3D11Manager::swapChainSize(WId window) const
{
    const auto found = m_swapChains.find(window);
    return found == m_swapChains.end() ? QSize() : found->second->size();
}

void Direct3D11Manager::setKeepLastFrames(bool keep)
{
    m_keepLastFrames = keep;
    if (!keep)
        m_lastFrames.clear();
}

void Direct3D11Manager::simulateDeviceLoss(HRESULT reason)
{
    m_simulatedLoss = reason;
}

bool Direct3D11Manager::canDrawWith(tavrin::dx11::Direct3D11CallbackInterface *renderer) const
{
    return dynamic_cast<Direct3D11Renderer *>(renderer)
           || dynamic_cast<CpuFrameRenderer *>(renderer);
}

void Direct3D11Manager::releaseWindow(WId window)
{
    m_swapChains.erase(window);
    m_lastFrames.remove(window);
}

void Direct3D11Manager::RenderWindow(WId window)
{
    const AttachedWindow *attached = attachedWindow(window);
    if (!attached || !attached->renderer)
        return;
    // A lost device is made again at once and the frame drawn once more on
    // the new one; a second failure leaves the frame out.
    if (!renderOnce(window, *attached) && !m_device && !m_deviceCreationFailed)
        renderOnce(window, *attached);
}

bool Direct3D11Manager::renderOnce(WId window, const AttachedWindow &attached)
{
    if (!ensureDevice())
        return false;
    WindowSwapChain *swapChain = swapChainFor(window);
    if (!swapChain)
        return false;
    HRESULT hr = drawFrame(*swapChain, attached);
    if (SUCCEEDED(hr))
        hr = presentFrame(window, *swapChain);
    if (Direct3D11Device::isDeviceLost(hr))
        recoverFromDeviceLoss(hr);
    return SUCCEEDED(hr);
}

bool Direct3D11Manager::ensureDevice()
{
    if (m_device)
        return true;
    // A device that could not be made is not tried again on every frame.
    if (m_deviceCreationFailed)
        return false;
    std::unique_ptr<Direct3D11Device> device(new Direct3D11Device(m_reporter));
    if (!device->isValid()) {
        m_deviceCreationFailed = true;
        return false;
    }
    m_device = std::move(device);
    ++m_deviceGeneration;
    return true;
}

bool Direct3D11Manager::clientSize(HWND window, QSize &size)
{
    RECT client = {};
    if (!m_reporter.succeededWin32(GetClientRect(window, &client), "GetClientRect"))
        return false;
    size = QSize(int(client.right - client.left), int(client.bottom - client.top));
    return true;
}

// The window's swap chain at the window's client size now, made or resized
// as needed; null when the window has no area (minimised) or it failed.
WindowSwapChain *Direct3D11Manager::swapChainFor(WId window)
{
    QSize size;
    if (!clientSize(toHwnd(window), size) || size.isEmpty())
        return nullptr;
    auto found = m_swapChains.find(window);
    HRESULT hr = S_OK;
    if (found == m_swapChains.end()) {
        std::unique_ptr<WindowSwapChain> swapChain(new WindowSwapChain(toHwnd(window), m_reporter));
        hr = swapChain->create(*m_device, size);
        if (SUCCEEDED(hr))
            found = m_swapChains.emplace(window, std::move(swapChain)).first;
    } else if (found->second->size() != size) {
        hr = found->second->resize(*m_device, size);
        // A swap chain whose buffers are gone is of no more use.
        if (FAILED(hr))
            m_swapChains.erase(found);
    }
    if (FAILED(hr)) {
        if (Direct3D11Device::isDeviceLost(hr))
            recoverFromDeviceLoss(hr);
        return nullptr;
    }
    return found->second.get();
}

HRESULT Direct3D11Manager::drawFrame(WindowSwapChain &swapChain, const AttachedWindow &attached)
{
    ID3D11DeviceContext *context = m_device->context();
    if (auto *renderer = dynamic_cast<Direct3D11Renderer *>(attached.renderer)) {
        Direct3D11Frame frame;
        frame.device = m_device->device();
        frame.context = context;
        frame.renderTarget = swapChain.renderTarget();
        frame.size = swapChain.size();
        frame.deviceGeneration = m_deviceGeneration;
        const HRESULT hr = renderer->drawFrame(attached.viewId, frame);
        m_reporter.succeeded(hr, "Direct3D11Renderer::drawFrame");
        return hr;
    }
    auto *renderer = static_cast<CpuFrameRenderer *>(attached.renderer);
    return swapChain.upload(context, renderer->renderFrame(attached.viewId, swapChain.size()));
}

HRESULT Direct3D11Manager::presentFrame(WId window, WindowSwapChain &swapChain)
{
    if (m_keepLastFrames) {
        QImage frame;
        if (SUCCEEDED(swapChain.readBack(*m_device, frame)))
            m_lastFrames.insert(window, frame);
    }
    HRESULT hr = S_OK;
    if (m_simulatedLoss != S_OK) {
        hr = m_simulatedLoss;
        m_simulatedLoss = S_OK;
        m_reporter.succeeded(hr, "IDXGISwapChain::Present");
    } else {
        hr = swapChain.present();
    }
    if (SUCCEEDED(hr))
        countPresentedFrame();
    return hr;
}

// Everything made with the lost device goes with it; the next frame makes a
// new device and new swap chains. Renderers see the new generation.
void Direct3D11Manager::recoverFromDeviceLoss(HRESULT hr)
{
    const HRESULT reason = m_device ? m_device->removedReason() : S_OK;
    qWarning("Direct3D11Manager: the device was lost (%s, removed reason %s): making it again",
             qPrintable(HResultReporter::describe(hr)),
             qPrintable(HResultReporter::describe(reason)));
    m_swapChains.clear();
    m_device.reset();
}
