#ifndef DIRECTX11WIDGETPLUGIN_H
#define DIRECTX11WIDGETPLUGIN_H

#include <QtUiPlugin/customwidget.h>

// Describes DirectX11Widget to Qt Designer. The library keeps this class
// internal; the Designer module in designer/ compiles it into its plugin.
class DirectX11WidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit DirectX11WidgetPlugin(QObject *parent = nullptr);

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

private:
    bool m_initialized;
};

#endif // DIRECTX11WIDGETPLUGIN_H
