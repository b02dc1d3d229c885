#ifndef DIRECT3D11DEVICE_H
#define DIRECT3D11DEVICE_H

#include <d3d11.h>
#include <dxgi.h>
#include <wrl/client.h>

class HResultReporter;

// The one Direct3D 11 device of a manager, its immediate context and the
// DXGI factory that made its adapter, which makes the swap chains. Created
// with the hardware driver, or with WARP, Microsoft's software rasteriser,
// when there is no hardware device. Held through ComPtr: the device is
// released with this object, after everything made from it.
class Direct3D11Device
{
public:
    // Tries the hardware driver, then WARP; check isValid() afterwards.
    explicit Direct3D11Device(HResultReporter &reporter);

    bool isValid() const { return m_device != nullptr; }
    ID3D11Device *device() const { return m_device.Get(); }
    ID3D11DeviceContext *context() const { return m_context.Get(); }
    IDXGIFactory *factory() const { return m_factory.Get(); }
    D3D_DRIVER_TYPE driverType() const { return m_driverType; }
    D3D_FEATURE_LEVEL featureLevel() const { return m_featureLevel; }

    // Whether a result says that the device is gone and must be made again.
    static bool isDeviceLost(HRESULT hr);
    // Why the device was lost, S_OK while it is not.
    HRESULT removedReason() const;

private:
    bool create(D3D_DRIVER_TYPE driverType, HResultReporter &reporter);

    Microsoft::WRL::ComPtr<ID3D11Device> m_device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> m_context;
    Microsoft::WRL::ComPtr<IDXGIFactory> m_factory;
    D3D_DRIVER_TYPE m_driverType = D3D_DRIVER_TYPE_UNKNOWN;
    D3D_FEATURE_LEVEL m_featureLevel = D3D_FEATURE_LEVEL_9_1;
};

#endif // DIRECT3D11DEVICE_H
