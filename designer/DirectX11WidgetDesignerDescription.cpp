/*
 * Supplies the widget's icon to Designer from a Qt resource path, leaving the rest to the base
 * class.
 */
#include "DirectX11WidgetDesignerDescription.h"

#include <QtGui/qicon.h>

DirectX11WidgetDesignerDescription::DirectX11WidgetDesignerDescription(QObject *parent)
    : DirectX11WidgetPlugin(parent)
{
}

QIcon DirectX11WidgetDesignerDescription::icon() const
{
    return QIcon(QStringLiteral(":/directx11widget/directx11widget.png"));
}
