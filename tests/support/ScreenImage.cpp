#include "ScreenImage.h"

#include "WidgetFacts.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>

namespace {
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
                   {20, 28},
                   {shot.width() / 3, 30}},
                  colour);
}

bool showsPanel(const QImage &shot)
{
    const int right = shot.width() - 1;
    const QColor grey = WidgetFacts::panelGrey();
    if (!allAre(shot, {{0, 0}, {right, 0}, {shot.width() / 2, 0}, {0, 11}, {right, 11}}, grey)
        || !allAre(shot, {{right, shot.height() - 1}}, grey))
        return false;
    for (int y = 20; y <= 34 && y < shot.height(); ++y) {
        for (int x = 16; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == WidgetFacts::panelYellow())
                return true;
        }
    }
    return false;
}

QString describe(const QImage &shot)
{
    if (shot.isNull())
        return QStringLiteral("no image");
    return QStringLiteral("%1 x %2, corner %3, middle %4")
        .arg(shot.width())
        .arg(shot.height())
        .arg(shot.pixelColor(0, 0).name(),
             shot.pixelColor(shot.width() / 2, shot.height() / 2).name());
}

} // namespace ScreenImage
