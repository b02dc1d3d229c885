/*
 * Judges shots of the screen by their pixels and words what is wrong with them. isFilledWith() and
 * showsPanel() test chosen points, while differences() and pixelsOfOtherColours() walk the pixels
 * one by one and return text that is empty on success. Positions given in widget pixels pass
 * through pixelAt() or pixelsInside() before a picture is read, since a scaled screen's picture is
 * finer than the widget's grid. Nothing is kept between calls.
 */
#include "ScreenImage.h"

#include "WidgetFacts.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qmath.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstringlist.h>

namespace {
// Tolerates the edges of windows and of scaled pictures. On a scaled screen
// a picture's neutral parts grow by a few device pixels more: Qt rounds
// each native window to device pixels on its own, and the widget leaves
// every pixel that the rounding may give another window neutral.
int edgeMargin(const QImage &picture)
{
    // Widget pixels, not picture pixels: differencesIn() takes them off before scaling, so 4 at a
    // ratio of 1.5 leaves out 6 of the picture's pixels.
    return picture.devicePixelRatio() == 1 ? 2 : 4;
}

QString colourName(QRgb rgb)
{
    const QColor colour(rgb);
    if (colour == WidgetFacts::panelYellow())
        return colour.name() + QStringLiteral(" (the panel's text)");
    return colour.name();
}

// The picture's pixels at a point of the widget: a picture of a scaled
// screen holds devicePixelRatio() pixels for each of the widget's own.
QPoint pixelAt(const QImage &picture, int x, int y)
{
    return (QPointF(x, y) * picture.devicePixelRatio()).toPoint();
}

// The picture's pixels that lie wholly inside the widget's area.
QRect pixelsInside(const QImage &picture, const QRect &area)
{
    const qreal ratio = picture.devicePixelRatio();
    // QRectF's bottomRight() is the edge past the last pixel, unlike QRect's, hence the - 1 below.
    // With a ratio of 1.25, x from 1 to 4 scales to 1.25 to 5 and gives columns 2 to 4.
    const QRectF scaled(QRectF(area).topLeft() * ratio, QRectF(area).bottomRight() * ratio);
    return QRect(QPoint(qCeil(scaled.left()), qCeil(scaled.top())),
                 QPoint(qFloor(scaled.right()) - 1, qFloor(scaled.bottom()) - 1));
}

QString differencesIn(const QImage &picture, const QRect &area, const QColor &colour)
{
    const int margin = edgeMargin(picture);
    const QRect checked = pixelsInside(picture, area.adjusted(margin, margin, -margin, -margin));
    // A rectangle at most twice the margin wide or high, such as 4 x 4 at a margin of 2, has
    // nothing left to check and counts as matching.
    if (checked.isEmpty())
        return QString();
    // A null picture ends here too, as its rect() is empty.
    if (!picture.rect().contains(checked))
        return QStringLiteral("the picture (%1) does not hold the area")
            .arg(ScreenImage::describe(picture));
    const QRgb wanted = colour.rgb();
    QHash<QRgb, int> others;
    for (int y = checked.top(); y <= checked.bottom(); ++y) {
        for (int x = checked.left(); x <= checked.right(); ++x) {
            // Alpha is forced to opaque on this side because colour.rgb() is opaque as well, so
            // only red, green and blue are compared.
            const QRgb seen = picture.pixel(x, y) | 0xff000000u;
            if (seen != wanted)
                ++others[seen];
        }
    }
    if (others.isEmpty())
        return QString();
    int differing = 0;
    // No counted colour is 0, as their alpha is 0xff, so value(most) starts at 0 and the first
    // entry always replaces it.
    QRgb most = 0;
    for (auto other = others.cbegin(); other != others.cend(); ++other) {
        differing += other.value();
        if (other.value() > others.value(most))
            most = other.key();
    }
    const int pixels = checked.width() * checked.height();
    return QStringLiteral("in (%1, %2, %3 x %4) %5 % of the pixels are not %6, most are %7")
        .arg(checked.x())
        .arg(checked.y())
        .arg(checked.width())
        .arg(checked.height())
        .arg(100 * differing / pixels)
        .arg(colour.name(), colourName(most));
}

// Compares whole QColors, alpha included. A null shot or a point outside it fails instead of being
// skipped.
bool allAre(const QImage &shot, const QList<QPoint> &points, const QColor &colour)
{
    if (shot.isNull())
        return false;
    for (const QPoint &point : points) {
        if (!shot.rect().contains(point) || shot.pixelColor(point) != colour)
            return false;
    }
    return true;
}

// The pixels of the panel's message colour in the band where its text lies.
int panelTextPixels(const QImage &shot)
{
    // From the text's start to the picture's right edge.
    const QRect band = pixelsInside(shot, QRect(16, 20, shot.width(), 15)).intersected(shot.rect());
    // At a ratio of 1 the band is rows 20 to 34, at 2 rows 40 to 69, cut to what the shot holds.
    int pixels = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x)
            pixels += shot.pixelColor(x, y) == WidgetFacts::panelYellow();
    }
    return pixels;
}
} // namespace

namespace ScreenImage {

bool isFilledWith(const QImage &shot, const QColor &colour)
{
    const int right = shot.width() - 1;
    const int bottom = shot.height() - 1;
    return allAre(shot,
                  {{0, 0},
                   {right, 0},
                   {0, bottom},
                   {right, bottom},
                   {shot.width() / 2, shot.height() / 2},
                   pixelAt(shot, 20, 28),
                   {shot.width() / 3, pixelAt(shot, 0, 30).y()}},
                  colour);
}

bool showsPanel(const QImage &shot)
{
    const int right = shot.width() - 1;
    const QColor grey = WidgetFacts::panelGrey();
    const int aboveText = pixelAt(shot, 0, 11).y();
    if (!allAre(shot,
                {{0, 0}, {right, 0}, {shot.width() / 2, 0}, {0, aboveText}, {right, aboveText}},
                grey)
        || !allAre(shot, {{right, shot.height() - 1}}, grey))
        return false;
    return panelTextPixels(shot) > 0;
}

QString describe(const QImage &shot)
{
    if (shot.isNull())
        return QStringLiteral("no image");
    return QStringLiteral("%1 x %2, corner %3, middle %4, bottom right %5, %6 text pixels")
        .arg(shot.width())
        .arg(shot.height())
        .arg(shot.pixelColor(0, 0).name(),
             shot.pixelColor(shot.width() / 2, shot.height() / 2).name(),
             shot.pixelColor(shot.width() - 1, shot.height() - 1).name())
        .arg(panelTextPixels(shot));
}

QString differences(const QImage &picture, const QRegion &region, const QColor &colour)
{
    QStringList found;
    // The region's rectangles are shrunk and checked one by one, so the margin also applies where
    // two of them touch.
    for (const QRect &area : region) {
        const QString wrong = differencesIn(picture, area, colour);
        if (!wrong.isEmpty())
            found << wrong;
    }
    return found.join(QStringLiteral(", "));
}

QString pixelsOfOtherColours(const QImage &picture, const QList<QColor> &colours)
{
    QList<QRgb> allowed;
    for (const QColor &colour : colours)
        allowed << colour.rgb();
    int others = 0;
    QPoint first;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (allowed.contains(picture.pixel(x, y) | 0xff000000u))
                continue;
            // Rows are walked from the top and each from the left, so the first is the leftmost in
            // the topmost row, in the picture's own pixels.
            if (others++ == 0)
                first = QPoint(x, y);
        }
    }
    if (others == 0)
        return QString();
    return QStringLiteral("%1 pixels of other colours, the first %2 at (%3, %4)")
        .arg(others)
        .arg(colourName(picture.pixel(first)), QString::number(first.x()),
             QString::number(first.y()));
}

} // namespace ScreenImage
