#include "RenderStack.h"

#include <cpu/CpuFrameManager.h>
#include <cpu/CpuFrameRenderer.h>

const char *const RenderStack::name = "the stand-in manager's CPU frames";
const char *const RenderStack::loadUnit = "rows";
const int RenderStack::leastLoad = 0;
const int RenderStack::firstGuess = 1000;

namespace {
// Each pixel is read and written, so no pass can be left out.
void blendRow(QRgb *line, int width, quint32 seed)
{
    for (int x = 0; x < width; ++x)
        line[x] = (line[x] >> 1) + ((quint32(x) * 2654435761u + seed) & 0x007f7f7f);
}

// A clear of the whole frame, then a number of rows of drawing work, each
// blending a pattern into one row of the frame, the rows taken in turn.
class LoadRenderer : public CpuFrameRenderer
{
public:
    explicit LoadRenderer(const int &rows)
        : m_rows(rows)
    {
    }

    QImage renderFrame(qint32, const QSize &size) override
    {
        QImage frame(size, QImage::Format_RGB32);
        ++m_frames;
        frame.fill(qRgb(0, 0, int(m_frames & 0xff)));
        if (frame.isNull())
            return frame;
        for (int row = 0; row < m_rows; ++row) {
            const int y = row % frame.height();
            blendRow(reinterpret_cast<QRgb *>(frame.scanLine(y)), frame.width(),
                     m_frames + quint32(row));
        }
        return frame;
    }
    void ReleaseView(qint32) override {}

private:
    const int &m_rows;
    quint32 m_frames = 0;
};
} // namespace

RenderStack::RenderStack()
    : m_renderer(std::make_shared<LoadRenderer>(m_load))
    , m_manager(std::make_shared<CpuFrameManager>())
{
}
