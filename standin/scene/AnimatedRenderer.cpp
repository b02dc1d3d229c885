/*
 * Draws moving scenes into images on the CPU. renderFrame() advances the view's clock and passes
 * its scene time to the subclass's drawScene(), which computes the picture from that time and the
 * controls alone, carrying nothing over from the last frame. Views therefore keep separate times
 * while sharing one set of controls.
 */
#include "AnimatedRenderer.h"

#include <QtGui/qpainter.h>

#include <cmath>

namespace {
// M_PI is no standard name: MSVC's <cmath> defines it only on request.
constexpr double Pi = 3.14159265358979323846;
} // namespace

QImage AnimatedRenderer::renderFrame(qint32 viewId, const QSize &size)
{
    ViewClock &clock = m_views[viewId];
    if (!clock.wallClock.isValid())
        clock.wallClock.start();
    // Restarted even while paused, so that the length of a pause is not added on resuming. Adding
    // up steps also keeps a speed change from making the scene jump: 20 ms at speed 2 adds 0.04 s.
    const double elapsed = clock.wallClock.restart() / 1000.0;
    if (!m_controls.paused)
        clock.sceneSeconds += elapsed * m_controls.speed;

    // The pixels start uninitialised, so drawScene() has to write each of them.
    QImage frame(size, QImage::Format_RGB32);
    drawScene(frame, clock.sceneSeconds, m_controls);
    return frame;
}

void AnimatedRenderer::ReleaseView(qint32 viewId)
{
    m_views.remove(viewId);
}

PlasmaRenderer::PlasmaRenderer(const SceneControls &controls)
    : AnimatedRenderer(controls)
{
    // One full sine period in 1024 steps; the power of two lets "& 1023" wrap any index, negative
    // ones included.
    for (int i = 0; i < 1024; ++i)
        m_sine[i] = int(std::lround(127.0 * std::sin(i * 2.0 * Pi / 1024.0)));
}

// Three interfering waves, looked up in a sine table: cheap enough to draw
// every pixel of a large window many times a second.
void PlasmaRenderer::drawScene(QImage &frame, double seconds, const SceneControls &controls)
{
    const int t = int(seconds * 200.0);
    const double scale = 4.0 / controls.zoom;
    const int panX = int(controls.pan.x());
    const int panY = int(controls.pan.y());
    const int hueShift = (controls.palette * 341) & 1023;
    for (int y = 0; y < frame.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
        const int v = int((y - panY) * scale);
        // This wave depends on the row only, so one lookup serves the whole line.
        const int rowWave = m_sine[(v + t) & 1023];
        for (int x = 0; x < frame.width(); ++x) {
            const int u = int((x - panX) * scale);
            const int value = m_sine[(u * 2 - t) & 1023] + rowWave
                              + m_sine[((u + v) + 2 * t) & 1023];
            const int phase = (value * 2 + hueShift) & 1023;
            // Offsets of 341 and 682 set the channels a third of a period apart; each stays within
            // 1 to 255.
            line[x] = qRgb(128 + m_sine[phase], 128 + m_sine[(phase + 341) & 1023],
                           128 + m_sine[(phase + 682) & 1023]);
        }
    }
}

// Planets circling a sun over a dark sky, drawn with QPainter.
void OrbitRenderer::drawScene(QImage &frame, double seconds, const SceneControls &controls)
{
    static const QColor palettes[][3] = {
        {QColor(255, 200, 40), QColor(80, 170, 255), QColor(240, 90, 90)},
        {QColor(120, 255, 160), QColor(255, 120, 230), QColor(255, 255, 255)},
    };
    const QColor *colours = palettes[controls.palette % 2];

    frame.fill(QColor(10, 14, 40));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling keeps the pan in pixels at any zoom.
    painter.translate(frame.width() / 2.0 + controls.pan.x(),
                      frame.height() / 2.0 + controls.pan.y());
    painter.scale(controls.zoom, controls.zoom);

    // The outermost orbit has radius 5 units, half the shorter side: 150 pixels in a 400 x 300
    // frame at zoom 1.
    const double unit = qMin(frame.width(), frame.height()) / 10.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours[0]);
    painter.drawEllipse(QPointF(), unit, unit);
    for (int planet = 1; planet <= 4; ++planet) {
        const double radius = unit * (1.0 + planet);
        // Outer planets circle more slowly, and the added number spreads their starting angles.
        const double angle = seconds * (2.0 / planet) + planet;
        painter.setPen(QPen(QColor(60, 70, 110), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(), radius, radius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours[1 + planet % 2]);
        painter.drawEllipse(QPointF(radius * std::cos(angle), radius * std::sin(angle)),
                            unit * 0.35, unit * 0.35);
    }
}
