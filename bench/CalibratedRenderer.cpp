#include "CalibratedRenderer.h"

namespace {
// Each pixel is read and written, so no pass can be left out.
void blendRow(QRgb *line, int width, quint32 seed)
{
    for (int x = 0; x < width; ++x)
        line[x] = (line[x] >> 1) + ((quint32(x) * 2654435761u + seed) & 0x007f7f7f);
}
} // namespace

QImage CalibratedRenderer::renderFrame(qint32, const QSize &size)
{
    QImage frame(size, QImage::Format_RGB32);
    ++m_frames;
    frame.fill(qRgb(0, 0, int(m_frames & 0xff)));
    if (frame.isNull())
        return frame;
    for (int row = 0; row < m_workRows; ++row) {
        const int y = row % frame.height();
        blendRow(reinterpret_cast<QRgb *>(frame.scanLine(y)), frame.width(),
                 m_frames + quint32(row));
    }
    return frame;
}
