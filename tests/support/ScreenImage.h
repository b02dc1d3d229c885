#ifndef SCREENIMAGE_H
#define SCREENIMAGE_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtGui/qregion.h>

// What a shot of the widget's area of the screen shows, for the tests that
// read the screen. Points and regions are the widget's own pixels; a shot or
// picture of a scaled screen (devicePixelRatio() above 1) is read at the
// pixels that they cover.
namespace ScreenImage {

// The colour at the corners, in the middle and on the panel's text line, so
// that neither a partial frame nor a stale panel passes.
bool isFilledWith(const QImage &shot, const QColor &colour);
// The fallback panel: grey above the message and in the far corner, and
// yellow text on the message's line wherever the platform's font starts it.
bool showsPanel(const QImage &shot);
// The shot's size and colours, for a failure's message.
QString describe(const QImage &shot);
// Where the region of the picture, less a margin of two pixels at the edges
// of each of its rectangles (four on a scaled screen), is not all the
// colour: for each rectangle, how
// many of its pixels differ and the colour most of them have, named when it
// is the panel's; empty when none differs.
QString differences(const QImage &picture, const QRegion &region, const QColor &colour);
// How many of the picture's pixels, edges included, have none of the
// colours, and where the first of them is; empty when none.
QString pixelsOfOtherColours(const QImage &picture, const QList<QColor> &colours);

} // namespace ScreenImage

#endif // SCREENIMAGE_H
