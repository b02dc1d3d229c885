#ifndef RECREATABLEWIDGET_H
#define RECREATABLEWIDGET_H

#include <DirectX11Widget.h>

#include <QtCore/qglobal.h>

// Whether QWidget::destroy() hides the widget, so that the native window
// that create() then makes is shown, and painted, only once the host shows
// the widget again. Qt 6.8 hides it: destroying a widget's QWindow hides the
// QWindow, and Qt 6.8 hides the widget with it (a plain QWidget the same,
// measured with 6.8.2). Qt 5.15 and Qt 6.4 keep the widget visible, and it is
// painted once after create() (measured with 6.4.2; the versions between
// were not tried).
constexpr bool destroyHidesTheWidget = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// The widget with QWidget's protected destroy() and create() open, as a host
// subclass has them: tests take the native window away with destroy() and
// make Qt give the widget a new one with create().
class RecreatableWidget : public DirectX11Widget
{
public:
    using DirectX11Widget::DirectX11Widget;
    using QWidget::create;
    using QWidget::destroy;
};

#endif // RECREATABLEWIDGET_H
