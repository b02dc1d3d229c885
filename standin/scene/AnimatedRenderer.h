#ifndef ANIMATEDRENDERER_H
#define ANIMATEDRENDERER_H

#include "SceneControls.h"
#include <cpu/CpuFrameRenderer.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

// A renderer whose scene moves with time. Each view has its own clock,
// created on the view's first frame and dropped by ReleaseView; input
// reaches the scene through the shared SceneControls.
class AnimatedRenderer : public CpuFrameRenderer
{
public:
    explicit AnimatedRenderer(const SceneControls &controls)
        : m_controls(controls)
    {
    }

    QImage renderFrame(qint32 viewId, const QSize &size) override;
    void ReleaseView(qint32 viewId) override;

    virtual QString name() const = 0;
    int viewCount() const { return m_views.size(); }

protected:
    virtual void drawScene(QImage &frame, double seconds, const SceneControls &controls) = 0;

private:
    struct ViewClock
    {
        QElapsedTimer wallClock;
        double sceneSeconds = 0;
    };

    const SceneControls &m_controls;
    QHash<qint32, ViewClock> m_views;
};

class PlasmaRenderer : public AnimatedRenderer
{
public:
    explicit PlasmaRenderer(const SceneControls &controls);
    QString name() const override { return QStringLiteral("Plasma"); }

protected:
    void drawScene(QImage &frame, double seconds, const SceneControls &controls) override;

private:
    int m_sine[1024];
};

class OrbitRenderer : public AnimatedRenderer
{
public:
    using AnimatedRenderer::AnimatedRenderer;
    QString name() const override { return QStringLiteral("Orbits"); }

protected:
    void drawScene(QImage &frame, double seconds, const SceneControls &controls) override;
};

#endif // ANIMATEDRENDERER_H
