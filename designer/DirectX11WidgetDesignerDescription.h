#ifndef DIRECTX11WIDGETDESIGNERDESCRIPTION_H
#define DIRECTX11WIDGETDESIGNERDESCRIPTION_H

#include "DirectX11WidgetPlugin.h"

// What the module hands Designer: the library's description of the widget,
// with the widget's icon for Designer's widget box in place of the
// description's null one.
class DirectX11WidgetDesignerDescription : public DirectX11WidgetPlugin
{
    Q_OBJECT

public:
    explicit DirectX11WidgetDesignerDescription(QObject *parent = nullptr);

    QIcon icon() const override;
};

#endif // DIRECTX11WIDGETDESIGNERDESCRIPTION_H
