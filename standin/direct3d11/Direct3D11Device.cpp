/*
 * Makes the device, its context and the matching DXGI factory as one unit. The constructor runs
 * create() for one driver type and, if any step fails, once more for the other. Results pass
 * through the reporter, and the members stay untouched until an attempt has succeeded as a whole.
 */
#include "Direct3D11Device.h"

#include "HResultReporter.h"

using Microsoft::WRL::ComPtr;

Direct3D11Device::Direct3D11Device(HResultReporter &reporter)
{
    if (!create(D3D_DRIVER_TYPE_HARDWARE, reporter))
        create(D3D_DRIVER_TYPE_WARP, reporter);
}

bool Direct3D11Device::create(D3D_DRIVER_TYPE driverType, HResultReporter &reporter)
{
    // BGRA support: the swap chains are B8G8R8A8, the format that GDI and
    // QImage's 32-bit formats share.
    const UINT flags = D3D11_CREATE_DEVICE_BGRA_SUPPORT;
    // Ordered by preference: the runtime takes the first level that the driver supports, and level
    // receives it.
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                        D3D_FEATURE_LEVEL_10_0};
    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_9_1;
    const char *operation = driverType == D3D_DRIVER_TYPE_HARDWARE ? "D3D11CreateDevice (hardware)"
                                                                   : "D3D11CreateDevice (WARP)";
    if (!reporter.succeeded(D3D11CreateDevice(nullptr, driverType, nullptr, flags, levels,
                                              UINT(sizeof levels / sizeof levels[0]),
                                              D3D11_SDK_VERSION, &device, &level, &context),
                            operation))
        return false;

    // The factory that made the device's adapter: swap chains must come
    // from it.
    ComPtr<IDXGIDevice> dxgiDevice;
    ComPtr<IDXGIAdapter> adapter;
    ComPtr<IDXGIFactory> factory;
    // Each step uses the pointer that the one before it filled in, so the || chain must stop at
    // the first failure.
    if (!reporter.succeeded(device.As(&dxgiDevice), "QueryInterface(IDXGIDevice)")
        || !reporter.succeeded(dxgiDevice->GetAdapter(&adapter), "IDXGIDevice::GetAdapter")
        || !reporter.succeeded(adapter->GetParent(IID_PPV_ARGS(&factory)),
                               "IDXGIAdapter::GetParent(IDXGIFactory)"))
        return false;

    // Stored only now, so that isValid(), which tests the device alone, also vouches for the
    // context and the factory.
    m_device = device;
    m_context = context;
    m_factory = factory;
    m_driverType = driverType;
    m_featureLevel = level;
    return true;
}

bool Direct3D11Device::isDeviceLost(HRESULT hr)
{
    return hr == DXGI_ERROR_DEVICE_REMOVED || hr == DXGI_ERROR_DEVICE_RESET;
}

// Without a device there is nothing to ask, which also reads as S_OK.
HRESULT Direct3D11Device::removedReason() const
{
    return m_device ? m_device->GetDeviceRemovedReason() : S_OK;
}
