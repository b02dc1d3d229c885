#include "GpuLoadRenderer.h"

namespace {
// Straight-line arithmetic (see QuadShaders). The colour depends on every
// step, so that no step can be left out.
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
} // namespace

GpuLoadRenderer::GpuLoadRenderer()
    : m_shaders("GpuLoadRenderer", shaderSource)
{
}

void GpuLoadRenderer::ReleaseView(qint32 viewId)
{
    m_views.remove(viewId);
}

HRESULT GpuLoadRenderer::drawFrame(qint32 viewId, const Direct3D11Frame &frame)
{
    QuadPipeline &pipeline = m_views[viewId];
    if (!pipeline.isMadeFor(frame)) {
        const HRESULT hr = m_shaders.makePipeline(frame, pipeline);
        if (FAILED(hr))
            return hr;
    }
    const float black[4] = {0, 0, 0, 1};
    frame.context->ClearRenderTargetView(frame.renderTarget, black);
    if (m_quadCount > 0)
        drawQuads(pipeline, frame);
    return S_OK;
}

// The manager's context is shared with other views: every state that the
// draws need is set on each frame.
void GpuLoadRenderer::drawQuads(const QuadPipeline &pipeline, const Direct3D11Frame &frame) const
{
    pipeline.bind(frame);
    frame.context->RSSetState(nullptr); // the default: solid, the strip's faces are front faces
    for (int quad = 0; quad < m_quadCount; ++quad)
        frame.context->Draw(4, 0);
}
