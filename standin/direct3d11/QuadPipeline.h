#ifndef QUADPIPELINE_H
#define QUADPIPELINE_H

#include "Direct3D11Frame.h"
#include "HResultReporter.h"

#include <d3dcommon.h>
#include <wrl/client.h>

// What the stand-in's GPU renderers draw with: one quad in its own
// coordinates -1 to 1, in a vertex buffer, as a triangle strip, and a vertex
// and a pixel shader. A view's pipeline is made with the device of a frame
// and must be made again when the frame's device generation is new.
struct QuadPipeline
{
    quint64 deviceGeneration = 0;
    Microsoft::WRL::ComPtr<ID3D11VertexShader> vertexShader;
    Microsoft::WRL::ComPtr<ID3D11PixelShader> pixelShader;
    Microsoft::WRL::ComPtr<ID3D11InputLayout> inputLayout;
    Microsoft::WRL::ComPtr<ID3D11Buffer> vertices;

    bool isMadeFor(const Direct3D11Frame &frame) const
    {
        return vertices && deviceGeneration == frame.deviceGeneration;
    }
    // Sets the whole target as viewport and render target, the quad as
    // input and the two shaders; Draw(4, 0) then draws the quad.
    void bind(const Direct3D11Frame &frame) const;
};

// Compiles an HLSL source with the entry points vertexMain (which takes a
// float2 POSITION) and pixelMain, once, and makes pipelines with the code.
// Wine's HLSL compiler takes no ternary operator and few intrinsics: sources
// keep to arithmetic.
class QuadShaders
{
public:
    // source must outlive this object; component names the reports.
    QuadShaders(const char *component, const char *source);

    // Makes pipeline for the frame's device; it is left as it was on a failure.
    HRESULT makePipeline(const Direct3D11Frame &frame, QuadPipeline &pipeline);

private:
    HRESULT compile();
    HRESULT compileStage(const char *entry, const char *target,
                         Microsoft::WRL::ComPtr<ID3DBlob> &code);

    const char *m_component;
    const char *m_source;
    HResultReporter m_reporter;
    Microsoft::WRL::ComPtr<ID3DBlob> m_vertexCode;
    Microsoft::WRL::ComPtr<ID3DBlob> m_pixelCode;
    HRESULT m_compileResult = S_FALSE; // S_FALSE until compiled
};

#endif // QUADPIPELINE_H
