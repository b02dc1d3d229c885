#ifndef WIDGETPICTURE_H
#define WIDGETPICTURE_H

#include <QtCore/qlist.h>
#include <QtCore/qmetatype.h>
#include <QtCore/qpair.h>
#include <QtGui/qimage.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The ways a host takes a picture of a widget, as for a thumbnail or a
// screenshot: grab() of the widget, grab() of its window cut to the widget,
// and render() into an image.
namespace WidgetPicture {

enum class Kind { Grab, GrabOfWindow, Render };

// Each kind with a name for a test row.
QList<QPair<const char *, Kind>> kinds();

// The picture, in QImage::Format_RGB32, at the screen's pixels: on a
// scaled screen devicePixelRatio() pixels for each of the widget's own.
QImage take(QWidget *widget, Kind kind);

} // namespace WidgetPicture

Q_DECLARE_METATYPE(WidgetPicture::Kind)

#endif // WIDGETPICTURE_H
