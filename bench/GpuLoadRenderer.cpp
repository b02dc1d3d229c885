#include "GpuLoadRenderer.h"

#include <QtCore/qdebug.h>

#include <d3dcompiler.h>

using Microsoft::WRL::ComPtr;

namespace {
// Straight-line arithmetic only: Wine's HLSL compiler takes no ternary
// operator and few intrinsics. The result depends on every step, so that
// no step can be left out, and stays within 0 to 1 for the colour.
const char shaderSource[] = R"(
struct VertexOut
{
    float4 position : SV_Position;
    float2 local : TEXCOORD0;
};

VertexOut vertexMain(float2 position : POSITION)
{
    VertexOut result;
    result.position = float4(position, 0, 1);
    result.local = position * 0.5 + 0.5;
    return result;
}

float4 pixelMain(VertexOut input) : SV_Target
{
    float2 p = input.local;
    float a = p.x * p.y + 0.25;
    float b = a * a * 0.5 + p.x * 0.3;
    float c = b * a + p.y * 0.2;
    float d = c * c * 0.7 + b * 0.1;
    float e = d * a + c * 0.3;
    float f = e * e * 0.4 + d * 0.2;
    float g = f * b + e * 0.5;
    float h = g * g * 0.6 + f * 0.3;
    return float4(h * 0.5, g * 0.5, p.x * 0.5 + e * 0.25, 1);
}
)";

// One quad covering the whole target, as a triangle strip.
const float quadVertices[] = {-1, -1, -1, 1, 1, -1, 1, 1};
} // namespace

GpuLoadRenderer::GpuLoadRenderer()
    : m_reporter("GpuLoadRenderer")
{
}

void GpuLoadRenderer::ReleaseView(qint32 viewId)
{
    m_views.remove(viewId);
}

HRESULT GpuLoadRenderer::drawFrame(qint32 viewId, const Direct3D11Frame &frame)
{
    ViewResources &view = m_views[viewId];
    if (!view.vertices || view.deviceGeneration != frame.deviceGeneration) {
        const HRESULT hr = createResources(view, frame.device);
        if (FAILED(hr))
            return hr;
        view.deviceGeneration = frame.deviceGeneration;
    }
    const float black[4] = {0, 0, 0, 1};
    frame.context->ClearRenderTargetView(frame.renderTarget, black);
    if (m_quadCount > 0)
        drawQuads(view, frame);
    return S_OK;
}

HRESULT GpuLoadRenderer::compileShaders()
{
    if (m_compileResult != S_FALSE)
        return m_compileResult;
    const auto compile = [this](const char *entry, const char *target, ComPtr<ID3DBlob> &code) {
        ComPtr<ID3DBlob> errors;
        const HRESULT hr = D3DCompile(shaderSource, sizeof shaderSource - 1, "GpuLoadRenderer",
                                      nullptr, nullptr, entry, target, 0, 0, &code, &errors);
        if (!m_reporter.succeeded(hr, "D3DCompile") && errors)
            qWarning("GpuLoadRenderer: %s", static_cast<const char *>(errors->GetBufferPointer()));
        return hr;
    };
    // Compiling the same source again would fail again: the result is kept.
    m_compileResult = compile("vertexMain", "vs_4_0", m_vertexCode);
    if (SUCCEEDED(m_compileResult))
        m_compileResult = compile("pixelMain", "ps_4_0", m_pixelCode);
    return m_compileResult;
}

HRESULT GpuLoadRenderer::createResources(ViewResources &view, ID3D11Device *device)
{
    HRESULT hr = compileShaders();
    ViewResources made;
    if (SUCCEEDED(hr))
        hr = device->CreateVertexShader(m_vertexCode->GetBufferPointer(),
                                        m_vertexCode->GetBufferSize(), nullptr, &made.vertexShader);
    if (SUCCEEDED(hr))
        hr = device->CreatePixelShader(m_pixelCode->GetBufferPointer(),
                                       m_pixelCode->GetBufferSize(), nullptr, &made.pixelShader);
    const D3D11_INPUT_ELEMENT_DESC layout = {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT,
                                             0,          0, D3D11_INPUT_PER_VERTEX_DATA,
                                             0};
    if (SUCCEEDED(hr))
        hr = device->CreateInputLayout(&layout, 1, m_vertexCode->GetBufferPointer(),
                                       m_vertexCode->GetBufferSize(), &made.inputLayout);
    D3D11_BUFFER_DESC vertexBuffer = {};
    vertexBuffer.ByteWidth = sizeof quadVertices;
    vertexBuffer.Usage = D3D11_USAGE_IMMUTABLE;
    vertexBuffer.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    const D3D11_SUBRESOURCE_DATA vertexData = {quadVertices, 0, 0};
    if (SUCCEEDED(hr))
        hr = device->CreateBuffer(&vertexBuffer, &vertexData, &made.vertices);
    if (!m_reporter.succeeded(hr, "creating the view's Direct3D objects"))
        return hr;
    view = made;
    return S_OK;
}

// The manager's context is shared with other views: every state that the
// draws need is set on each frame.
void GpuLoadRenderer::drawQuads(const ViewResources &view, const Direct3D11Frame &frame) const
{
    ID3D11DeviceContext *context = frame.context;
    const D3D11_VIEWPORT viewport = {0, 0, float(frame.size.width()), float(frame.size.height()),
                                     0, 1};
    context->RSSetViewports(1, &viewport);
    context->RSSetState(nullptr); // the default: solid, the strip's faces are front faces
    context->OMSetRenderTargets(1, &frame.renderTarget, nullptr);
    const UINT stride = 2 * sizeof(float);
    const UINT offset = 0;
    context->IASetInputLayout(view.inputLayout.Get());
    context->IASetVertexBuffers(0, 1, view.vertices.GetAddressOf(), &stride, &offset);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    context->VSSetShader(view.vertexShader.Get(), nullptr, 0);
    context->PSSetShader(view.pixelShader.Get(), nullptr, 0);
    for (int quad = 0; quad < m_quadCount; ++quad)
        context->Draw(4, 0);
}
