#ifndef RECREATABLEWIDGET_H
#define RECREATABLEWIDGET_H

#include <DirectX11Widget.h>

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
