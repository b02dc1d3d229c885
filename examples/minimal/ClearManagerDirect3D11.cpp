/*
 * Clears windows to one colour through Direct3D 11. The constructor creates the device and finds
 * its DXGI factory; a failure on the way leaves the factory null, and fill() then draws nothing.
 * For each frame fill() compares the client size with that of the view's swap chain, replaces the
 * chain if they differ, then clears and presents. Failed calls are logged, and the next frame
 * starts over from whatever state was kept.
 */
#include "ClearManager.h"

#include <QtCore/qdebug.h>

#include <d3d11.h>
#include <dxgi1_2.h>
#include <windows.h>
#include <wrl/client.h>

// Windows: one Direct3D 11 device for every window, a flip-model swap
// chain for each, made at the window's client size and made again when
// that changes; a frame clears the back buffer and presents it.

using Microsoft::WRL::ComPtr;

namespace {
bool succeeded(HRESULT result, const char *call)
{
    // Logs a failure and hands the outcome back, so that calls can be chained in conditions; a
    // caller that ignores the result still gets the warning.
    if (FAILED(result))
        qWarning("ClearManager: %s failed: 0x%08lx", call, static_cast<unsigned long>(result));
    return SUCCEEDED(result);
}
} // namespace

struct ClearManager::Device
{
    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    ComPtr<IDXGIFactory2> factory;
};

struct ClearManager::Surface
{
    ComPtr<IDXGISwapChain1> swapChain;
    UINT width = 0;
    UINT height = 0;
};

// Defined here, where Surface is a complete type, because the unique_ptr in View needs that to
// delete it.
ClearManager::View::View() = default;
ClearManager::View::~View() = default;

ClearManager::ClearManager()
    : m_device(std::make_unique<Device>())
{
    if (!succeeded(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr,
                                     D3D11_CREATE_DEVICE_BGRA_SUPPORT, nullptr, 0, D3D11_SDK_VERSION,
                                     &m_device->device, nullptr, &m_device->context),
                   "D3D11CreateDevice"))
        return;
    // The factory is reached through the device's own adapter, since a swap chain has to come from
    // the factory that the device belongs to.
    ComPtr<IDXGIDevice> dxgiDevice;
    ComPtr<IDXGIAdapter> adapter;
    if (succeeded(m_device->device.As(&dxgiDevice), "QueryInterface(IDXGIDevice)")
        && succeeded(dxgiDevice->GetAdapter(&adapter), "GetAdapter"))
        succeeded(adapter->GetParent(IID_PPV_ARGS(&m_device->factory)), "GetParent(IDXGIFactory2)");
}

ClearManager::~ClearManager() = default;

void ClearManager::fill(WId window, View &view)
{
    if (!m_device->factory)
        return;
    const auto hwnd = reinterpret_cast<HWND>(window);
    RECT client = {};
    if (!GetClientRect(hwnd, &client) || client.right == 0 || client.bottom == 0)
        return; // gone or minimised: nothing to draw
    const auto width = UINT(client.right), height = UINT(client.bottom);
    if (!view.surface || view.surface->width != width || view.surface->height != height) {
        // The old swap chain goes before a new one is made for the window.
        view.surface.reset();
        // Direct3D 11 defers destruction, and a window can have only one flip-model swap chain at
        // a time. Clearing the state and flushing lets the old chain really go; otherwise creating
        // its successor could fail.
        m_device->context->ClearState();
        m_device->context->Flush();
        DXGI_SWAP_CHAIN_DESC1 description = {};
        description.Width = width;
        description.Height = height;
        description.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
        description.SampleDesc.Count = 1;
        description.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        // The flip model needs at least two buffers and does not allow multisampled ones.
        description.BufferCount = 2;
        description.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
        // Kept local until creation succeeds: on failure view.surface stays empty, so the next
        // frame tries again.
        auto surface = std::make_unique<Surface>();
        if (!succeeded(m_device->factory->CreateSwapChainForHwnd(m_device->device.Get(), hwnd,
                                                                 &description, nullptr, nullptr,
                                                                 &surface->swapChain),
                       "CreateSwapChainForHwnd"))
            return;
        // Qt handles the window's keys, Alt+Enter included.
        m_device->factory->MakeWindowAssociation(hwnd, DXGI_MWA_NO_ALT_ENTER);
        surface->width = width;
        surface->height = height;
        view.surface = std::move(surface);
    }
    // Both references end with this call, so none of them holds the back buffer when a later frame
    // replaces the swap chain.
    ComPtr<ID3D11Texture2D> buffer;
    ComPtr<ID3D11RenderTargetView> target;
    if (!succeeded(view.surface->swapChain->GetBuffer(0, IID_PPV_ARGS(&buffer)), "GetBuffer")
        || !succeeded(m_device->device->CreateRenderTargetView(buffer.Get(), nullptr, &target),
                      "CreateRenderTargetView"))
        return;
    const QColor colour = view.renderer->colour();
    // Components run from 0 to 1: the colour 33 66 cc in hexadecimal becomes 0.2, 0.4, 0.8, with
    // alpha fixed at opaque.
    const FLOAT rgba[4] = {FLOAT(colour.redF()), FLOAT(colour.greenF()), FLOAT(colour.blueF()),
                           1.0f};
    m_device->context->ClearRenderTargetView(target.Get(), rgba);
    // An interval of 0 presents without waiting for the vertical blank.
    succeeded(view.surface->swapChain->Present(0, 0), "Present");
}
