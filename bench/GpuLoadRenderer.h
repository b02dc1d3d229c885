#ifndef GPULOADRENDERER_H
#define GPULOADRENDERER_H

#include <direct3d11/Direct3D11Renderer.h>
#include <direct3d11/QuadPipeline.h>

#include <QtCore/qhash.h>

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
// Each view's pipeline is made on its first frame, made again when the
// device is new, and released by ReleaseView.
class GpuLoadRenderer : public Direct3D11Renderer
{
public:
    GpuLoadRenderer();

    HRESULT drawFrame(qint32 viewId, const Direct3D11Frame &frame) override;
    void ReleaseView(qint32 viewId) override;

    int quadCount() const { return m_quadCount; }
    void setQuadCount(int count) { m_quadCount = count; }

private:
    void drawQuads(const QuadPipeline &pipeline, const Direct3D11Frame &frame) const;

    QuadShaders m_shaders;
    QHash<qint32, QuadPipeline> m_views;
    int m_quadCount = 0;
};

#endif // GPULOADRENDERER_H
