#ifndef PETALRENDERER_H
#define PETALRENDERER_H

#include "SceneControls.h"
#include <direct3d11/Direct3D11Renderer.h>
#include <direct3d11/HResultReporter.h>
#include <direct3d11/QuadPipeline.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

#include <wrl/client.h>

// A renderer that draws with the GPU: a wheel of petals turning over a
// background whose colours sweep round, drawn from one quad in a vertex
// buffer with a constant buffer per draw (time and input turned into
// transforms and colours on the CPU) and shaders that Direct3D's HLSL
// compiler translates when the first view is drawn. Pan, zoom, palette,
// speed and pause come from SceneControls.
//
// Each view has its own clock and its own Direct3D objects, made on its
// first frame, made again when the device is new, and released by
// ReleaseView.
class PetalRenderer : public Direct3D11Renderer
{
public:
    explicit PetalRenderer(const SceneControls &controls);

    HRESULT drawFrame(qint32 viewId, const Direct3D11Frame &frame) override;
    void ReleaseView(qint32 viewId) override;

    QString name() const { return QStringLiteral("Petals"); }
    int viewCount() const { return m_views.size(); }
    // How often a view's Direct3D objects were made, over all views.
    int resourceCreations() const { return m_resourceCreations; }

private:
    struct ViewResources
    {
        QuadPipeline pipeline;
        Microsoft::WRL::ComPtr<ID3D11Buffer> constants;
        Microsoft::WRL::ComPtr<ID3D11RasterizerState> rasterizer;
        QElapsedTimer wallClock;
        double sceneSeconds = 0;
    };
    struct Constants;

    HRESULT createResources(ViewResources &view, const Direct3D11Frame &frame);
    double advanceClock(ViewResources &view) const;
    void drawScene(ViewResources &view, const Direct3D11Frame &frame, double seconds);
    void setPipeline(ViewResources &view, const Direct3D11Frame &frame);
    void drawBackground(ViewResources &view, ID3D11DeviceContext *context, double seconds);
    void drawPetals(ViewResources &view, const Direct3D11Frame &frame, double seconds);
    void drawQuad(ViewResources &view, ID3D11DeviceContext *context, const Constants &constants);

    const SceneControls &m_controls;
    HResultReporter m_reporter;
    QuadShaders m_shaders;
    QHash<qint32, ViewResources> m_views;
    int m_resourceCreations = 0;
};

#endif // PETALRENDERER_H
