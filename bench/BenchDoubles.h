#ifndef BENCHDOUBLES_H
#define BENCHDOUBLES_H

#include <DirectX11HostInterfaceDefaults.h>

#include <QtWidgets/qwidget.h>

// Objects that do nothing, so that a measurement shows the widget's own cost
// and Qt's, not a renderer's.
class NoopManager : public Direct3D11ManagerDefaults
{
public:
    virtual ~NoopManager() = default;
    void AttachWindow(WId) override {}
    void DetachWindow(WId) override {}
    void RenderWindow(WId) override {}
    void SetWindowRenderer(WId, tavrin::dx11::Direct3D11CallbackInterface *, qint32) override {}
    qint32 LookupViewId(WId) override { return 0; }
};

class NoopRenderer : public Direct3D11CallbackDefaults
{
public:
    virtual ~NoopRenderer() = default;
    void ReleaseView(qint32) override {}
};

class NoopInputHandler : public HandleMouseInterface
{
public:
    virtual ~NoopInputHandler() = default;
    void MouseRelease(qint32, qint32, qint32) override {}
    void MousePress(qint32, qint32, qint32) override {}
    void MouseDoubleClick(qint32, qint32, qint32) override {}
    void MouseMove(qint32, qint32) override {}
    void MouseWheel(qint32) override {}
    void KeyInput(quint32, bool, qint32) override {}
};

// The floor that Qt sets: a widget painted on screen with no paint engine,
// an empty paintEvent and, when asked, the same 1 ms update timer.
class BareWidget : public QWidget
{
public:
    explicit BareWidget(QWidget *parent = nullptr);

    void setContinuousUpdate(bool enabled);
    QPaintEngine *paintEngine() const override { return nullptr; }
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *) override { ++m_paints; }
    void mouseMoveEvent(QMouseEvent *) override {}

private:
    class QTimer *m_timer = nullptr;
    int m_paints = 0;
};

#endif // BENCHDOUBLES_H
