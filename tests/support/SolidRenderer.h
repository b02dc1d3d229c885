#ifndef SOLIDRENDERER_H
#define SOLIDRENDERER_H

#include <cpu/CpuFrameRenderer.h>

#include <QtCore/qset.h>
#include <QtGui/qcolor.h>

// A stand-in renderer whose every frame is one colour, so that a test can
// tell its frames from anything else on screen or in memory. It keeps the
// view ids it was told to release.
class SolidRenderer : public CpuFrameRenderer
{
public:
    explicit SolidRenderer(const QColor &colour)
        : m_colour(colour)
    {
    }

    QImage renderFrame(qint32, const QSize &size) override
    {
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(m_colour);
        return frame;
    }
    void ReleaseView(qint32 viewId) override { m_releasedViews.insert(viewId); }

    void setColour(const QColor &colour) { m_colour = colour; }
    QSet<qint32> releasedViews() const { return m_releasedViews; }

private:
    QColor m_colour;
    QSet<qint32> m_releasedViews;
};

#endif // SOLIDRENDERER_H
