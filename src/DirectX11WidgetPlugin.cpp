/*
 * Answers Qt Designer's queries about the widget with fixed values and makes the real instances
 * that forms show. Its one piece of state is a flag that initialize() sets and isInitialized()
 * reports; no other method here depends on it.
 */
#include "DirectX11WidgetPlugin.h"

#include "DirectX11Widget.h"

#include <QtGui/qicon.h>

DirectX11WidgetPlugin::DirectX11WidgetPlugin(QObject *parent)
    : QObject(parent)
    , m_initialized(false)
{
}

QString DirectX11WidgetPlugin::name() const
{
    return QStringLiteral("DirectX11Widget");
}

QString DirectX11WidgetPlugin::group() const
{
    return QStringLiteral("Display Widgets [Examples]");
}

QString DirectX11WidgetPlugin::toolTip() const
{
    return QStringLiteral("");
}

QString DirectX11WidgetPlugin::whatsThis() const
{
    return QStringLiteral("");
}

QString DirectX11WidgetPlugin::includeFile() const
{
    return QStringLiteral("DirectX11Widget.h");
}

QIcon DirectX11WidgetPlugin::icon() const
{
    return QIcon();
}

bool DirectX11WidgetPlugin::isContainer() const
{
    // Designer therefore does not accept other widgets dropped into this one as children.
    return false;
}

QWidget *DirectX11WidgetPlugin::createWidget(QWidget *parent)
{
    // A non-null parent owns the new widget through Qt's object tree; with a null parent the
    // caller must delete it.
    return new DirectX11Widget(parent);
}

bool DirectX11WidgetPlugin::isInitialized() const
{
    return m_initialized;
}

void DirectX11WidgetPlugin::initialize(QDesignerFormEditorInterface *)
{
    if (m_initialized)
        return;
    m_initialized = true;
}

QString DirectX11WidgetPlugin::domXml() const
{
    // The class attribute must equal what name() returns, since Designer matches the two. A widget
    // newly dropped on a form starts from these properties, 120 wide and 100 high.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"DirectX11Widget\" name=\"directX11Widget\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect>\n"
                          "    <x>0</x>\n"
                          "    <y>0</y>\n"
                          "    <width>120</width>\n"
                          "    <height>100</height>\n"
                          "   </rect>\n"
                          "  </property>\n"
                          "  <property name=\"toolTip\" >\n"
                          "   <string>A DirectX 11 view</string>\n"
                          "  </property>\n"
                          "  <property name=\"whatsThis\" >\n"
                          "   <string>The DirectX 11 Widget.</string>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n");
}
