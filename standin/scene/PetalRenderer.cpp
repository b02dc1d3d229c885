#include "PetalRenderer.h"

#include <QtCore/qdebug.h>

#include <cmath>
#include <cstring>

using Microsoft::WRL::ComPtr;

// Mirrors the shader's constant buffer: four-float rows, 16-byte aligned.
struct PetalRenderer::Constants
{
    float transform[4]; // 2 x 2 matrix, rows: x' = [0] x + [1] y, y' = [2] x + [3] y
    float placement[4]; // offset x, y; horizontal scale (height / width); unused
    float colourA[4];
    float colourB[4];
    float gradient[4]; // direction in which colour A turns into colour B
};

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr int PetalCount = 8;

// Arithmetic only: the HLSL compiler of some Direct3D implementations (Wine's
// among them) takes no ternary operator and few intrinsics, so what needs
// trigonometry is computed on the CPU and passed in the constant buffer.
const char shaderSource[] = R"(
cbuffer Scene : register(b0)
{
    float4 transform;
    float4 placement;
    float4 colourA;
    float4 colourB;
    float4 gradient;
};

struct VertexOut
{
    float4 position : SV_Position;
    float2 local : TEXCOORD0;
};

VertexOut vertexMain(float2 position : POSITION)
{
    float2 turned = float2(position.x * transform.x + position.y * transform.y,
                           position.x * transform.z + position.y * transform.w);
    VertexOut result;
    result.position = float4((turned.x + placement.x) * placement.z, turned.y + placement.y, 0, 1);
    result.local = position;
    return result;
}

float4 pixelMain(VertexOut input) : SV_Target
{
    float along = (input.local.x * gradient.x + input.local.y * gradient.y) * 0.5 + 0.5;
    return colourA + (colourB - colourA) * along;
}
)";

struct Palette
{
    float background[2][4];
    float petal[2][4];
};

const Palette palettes[] = {
    {{{0.05f, 0.08f, 0.30f, 1}, {0.45f, 0.10f, 0.40f, 1}},
     {{1.00f, 0.80f, 0.20f, 1}, {0.95f, 0.30f, 0.20f, 1}}},
    {{{0.02f, 0.25f, 0.15f, 1}, {0.10f, 0.40f, 0.55f, 1}},
     {{0.85f, 0.95f, 1.00f, 1}, {0.40f, 1.00f, 0.60f, 1}}},
    {{{0.30f, 0.05f, 0.05f, 1}, {0.15f, 0.15f, 0.15f, 1}},
     {{1.00f, 1.00f, 1.00f, 1}, {1.00f, 0.55f, 0.10f, 1}}},
};

// The palette that the C key has chosen.
const Palette &paletteOf(const SceneControls &controls)
{
    return palettes[controls.palette % int(sizeof palettes / sizeof palettes[0])];
}

void copyColour(float *target, const float *source)
{
    std::memcpy(target, source, 4 * sizeof(float));
}
} // namespace

PetalRenderer::PetalRenderer(const SceneControls &controls)
    : m_controls(controls)
    , m_reporter("PetalRenderer")
    , m_shaders("PetalRenderer", shaderSource)
{
}

void PetalRenderer::ReleaseView(qint32 viewId)
{
    m_views.remove(viewId);
}

HRESULT PetalRenderer::drawFrame(qint32 viewId, const Direct3D11Frame &frame)
{
    ViewResources &view = m_views[viewId];
    if (!view.pipeline.isMadeFor(frame)) {
        const HRESULT hr = createResources(view, frame);
        if (FAILED(hr))
            return hr;
    }
    drawScene(view, frame, advanceClock(view));
    return S_OK;
}

HRESULT PetalRenderer::createResources(ViewResources &view, const Direct3D11Frame &frame)
{
    ViewResources made;
    made.wallClock = view.wallClock;
    made.sceneSeconds = view.sceneSeconds;
    HRESULT hr = m_shaders.makePipeline(frame, made.pipeline);
    if (FAILED(hr))
        return hr;
    ID3D11Device *device = frame.device;

    D3D11_BUFFER_DESC constantBuffer = {};
    constantBuffer.ByteWidth = sizeof(Constants);
    constantBuffer.Usage = D3D11_USAGE_DEFAULT;
    constantBuffer.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    hr = device->CreateBuffer(&constantBuffer, nullptr, &made.constants);
    if (!m_reporter.succeeded(hr, "ID3D11Device::CreateBuffer (constants)"))
        return hr;

    // Petals turn both ways round: no face is culled.
    D3D11_RASTERIZER_DESC rasterizer = {};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    rasterizer.CullMode = D3D11_CULL_NONE;
    rasterizer.DepthClipEnable = TRUE;
    hr = device->CreateRasterizerState(&rasterizer, &made.rasterizer);
    if (!m_reporter.succeeded(hr, "ID3D11Device::CreateRasterizerState"))
        return hr;

    view = made;
    ++m_resourceCreations;
    return S_OK;
}

double PetalRenderer::advanceClock(ViewResources &view) const
{
    if (!view.wallClock.isValid())
        view.wallClock.start();
    const double elapsed = view.wallClock.restart() / 1000.0;
    if (!m_controls.paused)
        view.sceneSeconds += elapsed * m_controls.speed;
    return view.sceneSeconds;
}

void PetalRenderer::drawScene(ViewResources &view, const Direct3D11Frame &frame, double seconds)
{
    setPipeline(view, frame);
    drawBackground(view, frame.context, seconds);
    drawPetals(view, frame, seconds);
}

// One quad from the vertex buffer, drawn with the view's shaders into the
// whole target; each draw brings its own constants.
void PetalRenderer::setPipeline(ViewResources &view, const Direct3D11Frame &frame)
{
    ID3D11DeviceContext *context = frame.context;
    const float black[4] = {0, 0, 0, 1};
    context->ClearRenderTargetView(frame.renderTarget, black);
    view.pipeline.bind(frame);
    context->RSSetState(view.rasterizer.Get());
    context->VSSetConstantBuffers(0, 1, view.constants.GetAddressOf());
    context->PSSetConstantBuffers(0, 1, view.constants.GetAddressOf());
}

// The whole target, its colours sweeping round with time.
void PetalRenderer::drawBackground(ViewResources &view, ID3D11DeviceContext *context, double seconds)
{
    const Palette &palette = paletteOf(m_controls);
    Constants background = {{1, 0, 0, 1}, {0, 0, 1, 0}, {}, {}, {}};
    copyColour(background.colourA, palette.background[0]);
    copyColour(background.colourB, palette.background[1]);
    background.gradient[0] = float(std::cos(seconds * 0.7));
    background.gradient[1] = float(std::sin(seconds * 0.7));
    drawQuad(view, context, background);
}

// The petals turn in a square space that the aspect scale keeps round; the
// pan is in pixels, the zoom scales the wheel.
void PetalRenderer::drawPetals(ViewResources &view, const Direct3D11Frame &frame, double seconds)
{
    const Palette &palette = paletteOf(m_controls);
    const float aspect = float(frame.size.height()) / float(frame.size.width());
    const double zoom = m_controls.zoom;
    const double panX = 2.0 * m_controls.pan.x() / frame.size.width() / aspect;
    const double panY = -2.0 * m_controls.pan.y() / frame.size.height();
    const double length = 0.28 * zoom;
    const double width = 0.07 * zoom;
    for (int petal = 0; petal < PetalCount; ++petal) {
        const double angle = seconds * 0.9 + petal * 2.0 * Pi / PetalCount;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        Constants constants = {};
        constants.transform[0] = float(c * length);
        constants.transform[1] = float(-s * width);
        constants.transform[2] = float(s * length);
        constants.transform[3] = float(c * width);
        constants.placement[0] = float(panX + c * 0.42 * zoom);
        constants.placement[1] = float(panY + s * 0.42 * zoom);
        constants.placement[2] = aspect;
        copyColour(constants.colourA, palette.petal[0]);
        copyColour(constants.colourB, palette.petal[1]);
        constants.gradient[0] = 1;
        drawQuad(view, frame.context, constants);
    }
}

void PetalRenderer::drawQuad(ViewResources &view, ID3D11DeviceContext *context,
                             const Constants &constants)
{
    context->UpdateSubresource(view.constants.Get(), 0, nullptr, &constants, 0, 0);
    context->Draw(4, 0);
}
