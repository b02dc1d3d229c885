#ifndef DIRECTX11WIDGET_H
#define DIRECTX11WIDGET_H

#include "DirectX11HostInterfaces.h"

#include <QtWidgets/qwidget.h>

#if defined(DIRECTX11WIDGET_MD_LIBRARY)
#  define DIRECTX11WIDGET_EXPORT Q_DECL_EXPORT
#else
#  define DIRECTX11WIDGET_EXPORT Q_DECL_IMPORT
#endif

QT_BEGIN_NAMESPACE
class QKeyEvent;
class QTimer;
QT_END_NAMESPACE

// Shows what an outside Direct3D 11 manager renders into this widget's own
// native window. The widget owns none of the bound objects: the host keeps
// the manager, the renderer and the input handler alive while they are bound
// and calls shutdown() before destroying the widget.
class DIRECTX11WIDGET_EXPORT DirectX11Widget : public QWidget
{
    Q_OBJECT

public:
    explicit DirectX11Widget(QWidget *parent = nullptr);
    ~DirectX11Widget() override;

    void StartUp();
    void shutdown();

    void SetD3D11Manager(tavrin::dx11::Direct3D11ManagerInterface *manager);
    void SetD3D11CallbackInterface(tavrin::dx11::Direct3D11CallbackInterface *renderer);
    void SetHandleMouseInterface(HandleMouseInterface *inputHandler);
    qint32 GetViewId() const;

    void setContinuousUpdate(bool enabled);

    QPaintEngine *paintEngine() const override;

signals:
    void viewUpdated();
    void keyReleased(QKeyEvent *);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool switchPaintOnScreen(bool onScreen);
    void renderFrame();
    void paintFallbackPanel();

    WId m_nativeWindow;
    qint32 m_renderedWidth;
    qint32 m_renderedHeight;
    qint32 m_pendingWidth;
    qint32 m_pendingHeight;
    bool m_started;
    QTimer *m_updateTimer;
    tavrin::dx11::Direct3D11ManagerInterface *m_manager;
    tavrin::dx11::Direct3D11CallbackInterface *m_renderer;
    HandleMouseInterface *m_inputHandler;
};

#endif // DIRECTX11WIDGET_H
