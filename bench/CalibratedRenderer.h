#ifndef CALIBRATEDRENDERER_H
#define CALIBRATEDRENDERER_H

#include <cpu/CpuFrameRenderer.h>

// A renderer whose frame costs what the benchmark asks: a clear of the whole
// frame, then a number of rows of drawing work on the CPU, which the
// benchmark calibrates until a frame takes the time it wants. Each row of
// work blends a pattern into one row of the frame, the rows taken in turn.
class CalibratedRenderer : public CpuFrameRenderer
{
public:
    virtual ~CalibratedRenderer() = default;

    QImage renderFrame(qint32 viewId, const QSize &size) override;
    void ReleaseView(qint32) override {}

    int workRows() const { return m_workRows; }
    void setWorkRows(int rows) { m_workRows = qMax(0, rows); }

private:
    int m_workRows = 0;
    quint32 m_frames = 0;
};

#endif // CALIBRATEDRENDERER_H
