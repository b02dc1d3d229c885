#include "DirectX11WidgetDesignerDescription.h"

#include <QtGui/qicon.h>

DirectX11WidgetDesignerDescription::DirectX11WidgetDesignerDescription(QObject *parent)
    : QObject(parent)
{
}

QString DirectX11WidgetDesignerDescription::name() const
{
    return m_description.name();
}

QString DirectX11WidgetDesignerDescription::group() const
{
    return m_description.group();
}

QString DirectX11WidgetDesignerDescription::toolTip() const
{
    return m_description.toolTip();
}

QString DirectX11WidgetDesignerDescription::whatsThis() const
{
    return m_description.whatsThis();
}

QString DirectX11WidgetDesignerDescription::includeFile() const
{
    return m_description.includeFile();
}

QIcon DirectX11WidgetDesignerDescription::icon() const
{
    return QIcon(QStringLiteral(":/directx11widget/directx11widget.png"));
}

bool DirectX11WidgetDesignerDescription::isContainer() const
{
    return m_description.isContainer();
}

QWidget *DirectX11WidgetDesignerDescription::createWidget(QWidget *parent)
{
    return m_description.createWidget(parent);
}

bool DirectX11WidgetDesignerDescription::isInitialized() const
{
    return m_description.isInitialized();
}

void DirectX11WidgetDesignerDescription::initialize(QDesignerFormEditorInterface *core)
{
    m_description.initialize(core);
}

QString DirectX11WidgetDesignerDescription::domXml() const
{
    return m_description.domXml();
}

QString DirectX11WidgetDesignerDescription::codeTemplate() const
{
    return m_description.codeTemplate();
}
