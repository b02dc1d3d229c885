#ifndef DIRECTX11WIDGETDESIGNERDESCRIPTION_H
#define DIRECTX11WIDGETDESIGNERDESCRIPTION_H

#include "DirectX11WidgetPlugin.h"

#include <QtUiPlugin/customwidget.h>

// What the module hands Designer: the library's description of the widget,
// answered as it is, with the widget's icon for Designer's widget box in
// place of the description's null one.
class DirectX11WidgetDesignerDescription : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit DirectX11WidgetDesignerDescription(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;
    QString codeTemplate() const override;

private:
    DirectX11WidgetPlugin m_description;
};

#endif // DIRECTX11WIDGETDESIGNERDESCRIPTION_H
