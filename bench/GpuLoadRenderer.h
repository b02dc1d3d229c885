#ifndef GPULOADRENDERER_H
#define GPULOADRENDERER_H

#include <Direct3D11Renderer.h>
#include <HResultReporter.h>

#include <QtCore/qhash.h>

#include <d3dcommon.h>
#include <wrl/client.h>

// A frame of a chosen GPU cost for the benchmark: a clear, then a quad
// covering the whole target drawn quadCount() times with a pixel shader
// that does some arithmetic on every pixel. With no quads a frame is a clear
// and the manager's Present. The benchmark sets the count so that a frame of
// the bare loop takes a given time.
//
// Under Wine, a child window's swap chain (presented through GDI) that had
// shown frames of a clear only crashed inside vkCreateImageView within
// seconds of the first quads drawn into it; drawn from its first frame on,
// it did not. So a count above 0 is set before the first frame and kept
// above 0.
//
// Each view's Direct3D objects are made on its first frame, made again when
// the device is new, and released by ReleaseView.
class GpuLoadRenderer : public Direct3D11Renderer
{
public:
    GpuLoadRenderer();

    HRESULT drawFrame(qint32 viewId, const Direct3D11Frame &frame) override;
    void ReleaseView(qint32 viewId) override;

    int quadCount() const { return m_quadCount; }
    void setQuadCount(int count) { m_quadCount = count; }

private:
    struct ViewResources
    {
        quint64 deviceGeneration = 0;
        Microsoft::WRL::ComPtr<ID3D11VertexShader> vertexShader;
        Microsoft::WRL::ComPtr<ID3D11PixelShader> pixelShader;
        Microsoft::WRL::ComPtr<ID3D11InputLayout> inputLayout;
        Microsoft::WRL::ComPtr<ID3D11Buffer> vertices;
    };

    HRESULT compileShaders();
    HRESULT createResources(ViewResources &view, ID3D11Device *device);
    void drawQuads(const ViewResources &view, const Direct3D11Frame &frame) const;

    HResultReporter m_reporter;
    Microsoft::WRL::ComPtr<ID3DBlob> m_vertexCode;
    Microsoft::WRL::ComPtr<ID3DBlob> m_pixelCode;
    HRESULT m_compileResult = S_FALSE; // S_FALSE until compiled
    QHash<qint32, ViewResources> m_views;
    int m_quadCount = 0;
};

#endif // GPULOADRENDERER_H
