#include "RenderStack.h"

#include <direct3d11/Direct3D11Manager.h>
#include <direct3d11/Direct3D11Renderer.h>
#include <direct3d11/QuadPipeline.h>

#include <QtCore/qhash.h>

const char *const RenderStack::name = "the Direct3D 11 manager";
const char *const RenderStack::loadUnit = "quads";
// Under Wine, a child window's swap chain (presented through GDI) that had
// shown frames of a clear only crashed inside vkCreateImageView within
// seconds of the first quads drawn into it; drawn from its first frame on,
// it did not. So a frame that is more than a clear draws at least one quad
// from the first frame on.
const int RenderStack::leastLoad = 1;
const int RenderStack::firstGuess = 16;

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

// A clear, then a quad covering the whole target drawn a number of times
// with a pixel shader that does some arithmetic on every pixel. Each view's
// pipeline is made on its first frame, made again when the device is new,
// and released by ReleaseView.
class LoadRenderer : public Direct3D11Renderer
{
public:
    explicit LoadRenderer(const int &quads)
        : m_quads(quads)
    {
    }

    HRESULT drawFrame(qint32 viewId, const Direct3D11Frame &frame) override;
    void ReleaseView(qint32 viewId) override { m_views.remove(viewId); }

private:
    const int &m_quads;
    QuadShaders m_shaders{"LoadRenderer", shaderSource};
    QHash<qint32, QuadPipeline> m_views;
};

// The manager's context is shared with other views: every state that the
// draws need is set on each frame.
HRESULT LoadRenderer::drawFrame(qint32 viewId, const Direct3D11Frame &frame)
{
    QuadPipeline &pipeline = m_views[viewId];
    if (!pipeline.isMadeFor(frame)) {
        const HRESULT hr = m_shaders.makePipeline(frame, pipeline);
        if (FAILED(hr))
            return hr;
    }
    const float black[4] = {0, 0, 0, 1};
    frame.context->ClearRenderTargetView(frame.renderTarget, black);
    if (m_quads == 0)
        return S_OK;
    pipeline.bind(frame);
    frame.context->RSSetState(nullptr); // the default: solid, the strip's faces are front faces
    for (int quad = 0; quad < m_quads; ++quad)
        frame.context->Draw(4, 0);
    return S_OK;
}
} // namespace

RenderStack::RenderStack()
    : m_renderer(std::make_shared<LoadRenderer>(m_load))
    , m_manager(std::make_shared<Direct3D11Manager>())
{
}
