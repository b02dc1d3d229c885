#include "WindowSwapChain.h"

#include "Direct3D11Device.h"
#include "HResultReporter.h"

#include <cstring>

using Microsoft::WRL::ComPtr;

namespace {
constexpr DXGI_FORMAT BufferFormat = DXGI_FORMAT_B8G8R8A8_UNORM;
constexpr UINT BufferCount = 2;

// Wine's ntdll exports its version; Windows' does not.
bool runsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
} // namespace

WindowSwapChain::WindowSwapChain(HWND window, HResultReporter &reporter)
    : m_window(window)
    , m_reporter(reporter)
{
}

HRESULT WindowSwapChain::create(const Direct3D11Device &device, const QSize &size)
{
    DXGI_SWAP_CHAIN_DESC description = {};
    description.BufferDesc.Width = UINT(size.width());
    description.BufferDesc.Height = UINT(size.height());
    description.BufferDesc.Format = BufferFormat;
    description.SampleDesc.Count = 1;
    description.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    description.BufferCount = BufferCount;
    description.OutputWindow = m_window;
    description.Windowed = TRUE;
    // The flip model: the compositor takes the buffer without a copy.
    description.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;

    ComPtr<IDXGISwapChain> swapChain;
    HRESULT hr = device.factory()->CreateSwapChain(device.device(), &description, &swapChain);
    if (!m_reporter.succeeded(hr, "IDXGIFactory::CreateSwapChain"))
        return hr;
    // The window belongs to Qt: DXGI is not to react to its keys (Alt+Enter
    // would switch to full screen) or watch its messages.
    hr = device.factory()->MakeWindowAssociation(m_window, DXGI_MWA_NO_WINDOW_CHANGES
                                                               | DXGI_MWA_NO_ALT_ENTER);
    m_reporter.succeeded(hr, "IDXGIFactory::MakeWindowAssociation"); // not needed to render

    m_device = device.device();
    m_swapChain = swapChain;
    m_size = size;
    return createRenderTarget();
}

HRESULT WindowSwapChain::createRenderTarget()
{
    HRESULT hr = m_swapChain->GetBuffer(0, IID_PPV_ARGS(&m_backBuffer));
    if (!m_reporter.succeeded(hr, "IDXGISwapChain::GetBuffer"))
        return hr;
    hr = m_device->CreateRenderTargetView(m_backBuffer.Get(), nullptr, &m_renderTarget);
    m_reporter.succeeded(hr, "ID3D11Device::CreateRenderTargetView");
    return hr;
}

HRESULT WindowSwapChain::resize(const Direct3D11Device &device, const QSize &size)
{
    // ResizeBuffers needs every reference to the buffers gone, the
    // context's binding of the render target included.
    device.context()->OMSetRenderTargets(0, nullptr, nullptr);
    m_renderTarget.Reset();
    m_backBuffer.Reset();
    // Wine's Vulkan-based DXGI keeps presenting at the size the swap chain
    // was made with after ResizeBuffers (the frame is squeezed into the old
    // area): there a new swap chain takes the new size.
    if (runsUnderWine()) {
        // A flip-model swap chain is destroyed lazily: the context lets go
        // of it first, and the flush ends it before the window gets another.
        device.context()->ClearState();
        m_swapChain.Reset();
        device.context()->Flush();
        return create(device, size);
    }
    const HRESULT hr = m_swapChain->ResizeBuffers(0, UINT(size.width()), UINT(size.height()),
                                                  DXGI_FORMAT_UNKNOWN, 0);
    if (!m_reporter.succeeded(hr, "IDXGISwapChain::ResizeBuffers"))
        return hr;
    m_size = size;
    return createRenderTarget();
}

HRESULT WindowSwapChain::present()
{
    // No wait for the display's refresh: the widget's paint events set the
    // pace. DXGI_STATUS_OCCLUDED (the window cannot be seen) is a success.
    const HRESULT hr = m_swapChain->Present(0, 0);
    m_reporter.succeeded(hr, "IDXGISwapChain::Present");
    return hr;
}

HRESULT WindowSwapChain::upload(ID3D11DeviceContext *context, const QImage &frame)
{
    const QImage image = frame.format() == QImage::Format_RGB32
                                 || frame.format() == QImage::Format_ARGB32_Premultiplied
                             ? frame
                             : frame.convertToFormat(QImage::Format_RGB32);
    D3D11_BOX box = {};
    box.right = UINT(qMin(image.width(), m_size.width()));
    box.bottom = UINT(qMin(image.height(), m_size.height()));
    box.back = 1;
    if (box.right == 0 || box.bottom == 0)
        return S_OK;
    // UpdateSubresource reports nothing: a failure shows at Present.
    context->UpdateSubresource(m_backBuffer.Get(), 0, &box, image.constBits(),
                               UINT(image.bytesPerLine()), 0);
    return S_OK;
}

HRESULT WindowSwapChain::readBack(const Direct3D11Device &device, QImage &frame)
{
    D3D11_TEXTURE2D_DESC description = {};
    m_backBuffer->GetDesc(&description);
    description.Usage = D3D11_USAGE_STAGING;
    description.BindFlags = 0;
    description.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    description.MiscFlags = 0;
    ComPtr<ID3D11Texture2D> staging;
    HRESULT hr = device.device()->CreateTexture2D(&description, nullptr, &staging);
    if (!m_reporter.succeeded(hr, "ID3D11Device::CreateTexture2D (staging)"))
        return hr;
    ID3D11DeviceContext *context = device.context();
    context->CopyResource(staging.Get(), m_backBuffer.Get());
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    hr = context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped);
    if (!m_reporter.succeeded(hr, "ID3D11DeviceContext::Map (staging)"))
        return hr;
    QImage image(int(description.Width), int(description.Height), QImage::Format_RGB32);
    const auto *source = static_cast<const uchar *>(mapped.pData);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), source + y * mapped.RowPitch, size_t(image.bytesPerLine()));
    context->Unmap(staging.Get(), 0);
    frame = image;
    return S_OK;
}
