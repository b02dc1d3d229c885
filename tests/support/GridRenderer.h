#ifndef GRIDRENDERER_H
#define GRIDRENDERER_H

#include <cpu/CpuFrameRenderer.h>

#include <QtGui/qcolor.h>

// A stand-in renderer whose frames have a one-pixel border and one-pixel
// vertical lines every lineSpacing pixels, at whatever size it is asked
// for: a frame drawn at one size and shown at another (stretched) moves the
// lines and smears them.
class GridRenderer : public CpuFrameRenderer
{
public:
    static constexpr int lineSpacing = 40;
    static QColor background() { return QColor(20, 60, 90); }
    static QColor line() { return QColor(250, 250, 120); }

    QImage renderFrame(qint32, const QSize &size) override
    {
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(background());
        const QRgb ink = line().rgb();
        for (int y = 0; y < size.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(frame.scanLine(y));
            const bool edgeRow = y == 0 || y == size.height() - 1;
            for (int x = 0; x < size.width(); ++x) {
                if (edgeRow || x % lineSpacing == 0 || x == size.width() - 1)
                    row[x] = ink;
            }
        }
        return frame;
    }
    void ReleaseView(qint32) override {}
};

#endif // GRIDRENDERER_H
