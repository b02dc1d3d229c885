#ifndef WINDOWSWAPCHAIN_H
#define WINDOWSWAPCHAIN_H

#include <QtCore/qsize.h>
#include <QtGui/qimage.h>

#include <d3d11.h>
#include <dxgi.h>
#include <wrl/client.h>

class Direct3D11Device;
class HResultReporter;

// The swap chain of one window, with a render target view of its back
// buffer. Its buffers are B8G8R8A8_UNORM: the format that GDI takes, so
// that the frames of a child window reach the screen wherever DXGI copies
// them through GDI, and the memory layout of QImage's 32-bit formats, so
// that CPU frames upload without conversion.
//
// Each operation returns S_OK or the first failing result, already
// reported through the reporter it is given.
class WindowSwapChain
{
public:
    WindowSwapChain(HWND window, HResultReporter &reporter);

    HRESULT create(const Direct3D11Device &device, const QSize &size);
    // Gives the buffers a new size; the render target view is made again.
    HRESULT resize(const Direct3D11Device &device, const QSize &size);
    HRESULT present();

    // Copies a CPU-drawn frame into the back buffer, at its top left; a
    // frame of another size fills what the two have in common.
    HRESULT upload(ID3D11DeviceContext *context, const QImage &frame);
    // The back buffer's pixels, read through a staging texture.
    HRESULT readBack(const Direct3D11Device &device, QImage &frame);

    HWND window() const { return m_window; }
    QSize size() const { return m_size; }
    ID3D11RenderTargetView *renderTarget() const { return m_renderTarget.Get(); }

private:
    HRESULT createRenderTarget();

    HWND m_window;
    HResultReporter &m_reporter;
    QSize m_size;
    Microsoft::WRL::ComPtr<ID3D11Device> m_device;
    Microsoft::WRL::ComPtr<IDXGISwapChain> m_swapChain;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> m_backBuffer;
    Microsoft::WRL::ComPtr<ID3D11RenderTargetView> m_renderTarget;
};

#endif // WINDOWSWAPCHAIN_H
