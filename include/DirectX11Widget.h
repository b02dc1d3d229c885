/*!
    \file DirectX11Widget.h
    \brief The widget class, DirectX11Widget; it includes the interfaces it
    calls, DirectX11HostInterfaces.h.
*/

#ifndef DIRECTX11WIDGET_H
#define DIRECTX11WIDGET_H

#include "DirectX11HostInterfaces.h"
#include "DirectX11WidgetQtMajor.h"

#include <QtWidgets/qwidget.h>

#include <functional>

/*!
    \def DIRECTX11WIDGET_EXPORT
    \brief Exports DirectX11Widget from the library's own build, which
    defines \c DIRECTX11WIDGET_MD_LIBRARY, and imports it everywhere else.
*/
#if defined(DIRECTX11WIDGET_MD_LIBRARY)
#  define DIRECTX11WIDGET_EXPORT Q_DECL_EXPORT
#else
#  define DIRECTX11WIDGET_EXPORT Q_DECL_IMPORT
#endif

QT_BEGIN_NAMESPACE
class QImage;
class QKeyEvent;
class QTimer;
QT_END_NAMESPACE

class DirectX11WidgetPrivate;

/*!
    \brief Shows what an outside Direct3D 11 manager renders, in a native
    window of the widget's own.
*/
class DIRECTX11WIDGET_EXPORT DirectX11Widget : public QWidget
{
    Q_OBJECT

public:
    //! Creates the widget and, at once, its native window.
    explicit DirectX11Widget(QWidget *parent = nullptr);
    //! Qt's teardown only; call shutdown() first (a started widget warns).
    ~DirectX11Widget() override;

    // The widget's own operations keep the names the library has always
    // exported, which hosts are built against: PascalCase as the host's
    // rendering library names its calls, Qt's style for shutdown() and
    // setContinuousUpdate().

    //! Attaches the window to the bound manager and sets the renderer for it.
    void StartUp();
    //! Releases the view and detaches the window; call it before destroying the widget.
    void shutdown();

    //! Binds the manager; a started widget moves its window to it.
    void SetD3D11Manager(tavrin::dx11::Direct3D11ManagerInterface *manager);
    //! Binds the renderer, and starts rendering when a manager is bound.
    void SetD3D11CallbackInterface(tavrin::dx11::Direct3D11CallbackInterface *renderer);
    //! Binds the input handler that receives mouse, wheel and key input.
    void SetHandleMouseInterface(HandleMouseInterface *inputHandler);
    //! The manager's view id for the window, or -1.
    qint32 GetViewId() const;

    //! Repaints, and so renders, continuously while the widget renders and can be seen.
    void setContinuousUpdate(bool enabled);
    //! How often continuous update asks for a paint, in milliseconds.
    void setUpdateInterval(int msec);
    //! The continuous-update interval in milliseconds, 1 by default.
    int updateInterval() const;

    //! Reads back the frame last presented into a native window.
    using FrameReader = std::function<QImage(WId window)>;
    //! Has grab() and render() show what \a reader reads back while rendering.
    void setFrameReader(FrameReader reader);

    //! \c nullptr: while rendering, the manager paints the window.
    QPaintEngine *paintEngine() const override;

Q_SIGNALS:
    //! Emitted after every rendered frame, inside the paint event.
    void viewUpdated();
    //! Emitted for every key release; the event lives only during the emission.
    void keyReleased(QKeyEvent *);

protected:
    //! Follows the native window when Qt replaces it.
    bool event(QEvent *event) override;
    //! Forwards to HandleMouseInterface::MousePress().
    void mousePressEvent(QMouseEvent *event) override;
    //! Forwards to HandleMouseInterface::MouseRelease().
    void mouseReleaseEvent(QMouseEvent *event) override;
    //! Forwards to HandleMouseInterface::MouseDoubleClick().
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    //! Forwards to HandleMouseInterface::MouseMove().
    void mouseMoveEvent(QMouseEvent *event) override;
    //! Forwards to HandleMouseInterface::MouseWheel(), then lets the event go on to the parent.
    void wheelEvent(QWheelEvent *event) override;
    //! Forwards to HandleMouseInterface::KeyInput().
    void keyPressEvent(QKeyEvent *event) override;
    //! Forwards to HandleMouseInterface::KeyInput(), then emits keyReleased().
    void keyReleaseEvent(QKeyEvent *event) override;
    //! Renders a frame, or paints the panel.
    void paintEvent(QPaintEvent *event) override;
    //! Records the new size; the next rendering paint adopts it.
    void resizeEvent(QResizeEvent *event) override;
    //! Continuous update goes on once the widget can be seen again.
    void showEvent(QShowEvent *event) override;
    //! Continuous update rests while the widget cannot be seen.
    void hideEvent(QHideEvent *event) override;

private:
    DirectX11WidgetPrivate *privateObject();
    bool rendering() const;
    void attachNativeWindow();
    void followNativeWindow();
    void followTopLevel();
    bool switchPaintOnScreen(bool onScreen);
    void renderFrame();
    void paintFallbackPanel();
    void paintPicture();
    void askForNextFrame(DirectX11WidgetPrivate *d);
    void updateTimerActivity();

    // The data members are the class's layout, which hosts are built
    // against: none is added, removed or moved. What came later lives in a
    // private object of the widget's own, DirectX11WidgetPrivate.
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
