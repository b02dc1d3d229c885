#ifndef DIRECTX11WIDGETDESIGNERMODULE_H
#define DIRECTX11WIDGETDESIGNERMODULE_H

#include <QtUiPlugin/customwidget.h>

// The plugin that Qt Designer loads: it carries the plugin metadata, which
// the widget library itself does not, and hands Designer the library's
// description of DirectX11Widget with the widget's icon.
class DirectX11WidgetDesignerModule : public QObject,
                                      public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit DirectX11WidgetDesignerModule(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

#endif // DIRECTX11WIDGETDESIGNERMODULE_H
