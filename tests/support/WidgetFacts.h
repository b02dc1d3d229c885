#ifndef WIDGETFACTS_H
#define WIDGETFACTS_H

#include <QtCore/qbytearray.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>

// What the widget promises to draw and do, written down once for every test
// to check against (the library names the same values on its own side).
namespace WidgetFacts {

// The fallback panel: grey over the whole widget, the message in yellow
// with its baseline starting at the text origin, in the widget's font.
inline QColor panelGrey()
{
    return QColor(125, 125, 125);
}
inline QColor panelYellow()
{
    return QColor(255, 224, 0);
}
constexpr QPoint panelTextOrigin(16, 32);

// What a picture of a rendering widget shows where no frame is known to
// show: the panel's grey, without its message.
inline QColor neutralFill()
{
    return panelGrey();
}
inline QString panelMessage()
{
    return QStringLiteral("DirectX 11 is not supported on this hardware");
}

// Continuous update repaints from a repeating timer of this interval unless
// the host chooses another.
constexpr int defaultUpdateIntervalMs = 1;

// The logging category of the widget's warnings.
constexpr char loggingCategory[] = "directx11widget";

// The warning for a widget destroyed while started: the manager keeps its
// view and its window.
constexpr char destroyedWhileStartedWarning[]
    = "DirectX11Widget::~DirectX11Widget: Destroyed while started; call shutdown() first, so "
      "that the manager releases the view and detaches the window";

// The warnings for calls that certainly do nothing although the caller asked
// for something.
constexpr char startUpWithoutManagerWarning[]
    = "DirectX11Widget::StartUp: No manager is bound; bind one with SetD3D11Manager() first";
inline QByteArray negativeIntervalWarning(int msec)
{
    return "DirectX11Widget::setUpdateInterval: Negative interval " + QByteArray::number(msec)
           + " ignored";
}

} // namespace WidgetFacts

#endif // WIDGETFACTS_H
