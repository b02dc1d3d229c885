#include "DirectX11WidgetDesignerModule.h"

#include "DirectX11WidgetDesignerDescription.h"

DirectX11WidgetDesignerModule::DirectX11WidgetDesignerModule(QObject *parent)
    : QObject(parent)
{
    // The description is a Qt child of the module and dies with it.
    m_widgets.append(new DirectX11WidgetDesignerDescription(this));
}

QList<QDesignerCustomWidgetInterface *> DirectX11WidgetDesignerModule::customWidgets() const
{
    return m_widgets;
}
