/*
 * Compiles two shader stages and makes from their bytecode the device objects that draw a quad.
 * The bytecode belongs to no device, so QuadShaders keeps it and a new device generation costs
 * only the object creation in makePipeline(). bind() then sets the finished objects on the frame's
 * context; it does not compare generations, so callers check isMadeFor() first.
 */
#include "QuadPipeline.h"

#include <QtCore/qdebug.h>

#include <d3dcompiler.h>

#include <cstring>

using Microsoft::WRL::ComPtr;

namespace {
// One quad, as a triangle strip, in its own coordinates -1 to 1.
const float quadVertices[] = {-1, -1, -1, 1, 1, -1, 1, 1};
} // namespace

void QuadPipeline::bind(const Direct3D11Frame &frame) const
{
    ID3D11DeviceContext *context = frame.context;
    const D3D11_VIEWPORT viewport = {0, 0, float(frame.size.width()), float(frame.size.height()),
                                     0, 1};
    context->RSSetViewports(1, &viewport);
    context->OMSetRenderTargets(1, &frame.renderTarget, nullptr);
    // Two floats make 8 bytes a vertex, so the 32 bytes of quadVertices hold the four corners that
    // Draw(4, 0) reads.
    const UINT stride = 2 * sizeof(float);
    const UINT offset = 0;
    context->IASetInputLayout(inputLayout.Get());
    context->IASetVertexBuffers(0, 1, vertices.GetAddressOf(), &stride, &offset);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    context->VSSetShader(vertexShader.Get(), nullptr, 0);
    context->PSSetShader(pixelShader.Get(), nullptr, 0);
}

QuadShaders::QuadShaders(const char *component, const char *source)
    : m_component(component)
    , m_source(source)
    , m_reporter(component)
{
}

HRESULT QuadShaders::compileStage(const char *entry, const char *target, ComPtr<ID3DBlob> &code)
{
    ComPtr<ID3DBlob> errors;
    const HRESULT hr = D3DCompile(m_source, std::strlen(m_source), m_component, nullptr, nullptr,
                                  entry, target, 0, 0, code.ReleaseAndGetAddressOf(), &errors);
    // The message blob can be null even on a failure, so it is tested before use.
    if (!m_reporter.succeeded(hr, "D3DCompile") && errors)
        qWarning("%s: %s", m_component, static_cast<const char *>(errors->GetBufferPointer()));
    return hr;
}

// Compiling the same source again would fail again: the result is kept.
HRESULT QuadShaders::compile()
{
    // Compared by value, because S_FALSE counts as a success code and SUCCEEDED could not tell
    // "not compiled yet" from "compiled".
    if (m_compileResult != S_FALSE)
        return m_compileResult;
    m_compileResult = compileStage("vertexMain", "vs_4_0", m_vertexCode);
    // A stored success thus means that both stages have compiled, which lets makePipeline()
    // dereference both blobs without a test.
    if (SUCCEEDED(m_compileResult))
        m_compileResult = compileStage("pixelMain", "ps_4_0", m_pixelCode);
    return m_compileResult;
}

HRESULT QuadShaders::makePipeline(const Direct3D11Frame &frame, QuadPipeline &pipeline)
{
    HRESULT hr = compile();
    if (FAILED(hr))
        return hr;
    ID3D11Device *device = frame.device;
    // Filled in a local, so that an early return leaves the caller's pipeline alone and the
    // ComPtrs release what was already made.
    QuadPipeline made;
    hr = device->CreateVertexShader(m_vertexCode->GetBufferPointer(), m_vertexCode->GetBufferSize(),
                                    nullptr, &made.vertexShader);
    if (!m_reporter.succeeded(hr, "ID3D11Device::CreateVertexShader"))
        return hr;
    hr = device->CreatePixelShader(m_pixelCode->GetBufferPointer(), m_pixelCode->GetBufferSize(),
                                   nullptr, &made.pixelShader);
    if (!m_reporter.succeeded(hr, "ID3D11Device::CreatePixelShader"))
        return hr;
    const D3D11_INPUT_ELEMENT_DESC layout = {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT,
                                             0,          0, D3D11_INPUT_PER_VERTEX_DATA,
                                             0};
    // Direct3D matches the layout against the vertex shader's input signature, hence the vertex
    // bytecode here.
    hr = device->CreateInputLayout(&layout, 1, m_vertexCode->GetBufferPointer(),
                                   m_vertexCode->GetBufferSize(), &made.inputLayout);
    if (!m_reporter.succeeded(hr, "ID3D11Device::CreateInputLayout"))
        return hr;
    D3D11_BUFFER_DESC vertexBuffer = {};
    vertexBuffer.ByteWidth = sizeof quadVertices;
    // An immutable buffer cannot be written later: its data must come with CreateBuffer.
    vertexBuffer.Usage = D3D11_USAGE_IMMUTABLE;
    vertexBuffer.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    const D3D11_SUBRESOURCE_DATA vertexData = {quadVertices, 0, 0};
    hr = device->CreateBuffer(&vertexBuffer, &vertexData, &made.vertices);
    if (!m_reporter.succeeded(hr, "ID3D11Device::CreateBuffer (vertices)"))
        return hr;
    // Without this stamp isMadeFor() would not recognise the pipeline, and it would be made again
    // for each frame.
    made.deviceGeneration = frame.deviceGeneration;
    pipeline = made;
    return S_OK;
}
