#ifndef FLOORWIDGET_H
#define FLOORWIDGET_H

#include <DirectX11HostInterfaces.h>

#include <QtCore/qtimer.h>
#include <QtWidgets/qwidget.h>

// An input handler that ignores the input; a handler that watches some of
// it overrides those operations.
class IgnoringInputHandler : public HandleMouseInterface
{
public:
    virtual ~IgnoringInputHandler() = default;
    void MouseRelease(qint32, qint32, qint32) override {}
    void MousePress(qint32, qint32, qint32) override {}
    void MouseDoubleClick(qint32, qint32, qint32) override {}
    void MouseMove(qint32, qint32) override {}
    void MouseWheel(qint32) override {}
    void KeyInput(quint32, bool, qint32) override {}
};

// The floor that Qt itself sets for a widget rendered by a manager into its
// native window: a plain QWidget painted on screen, with a null paint engine,
// whose paintEvent only asks the manager (if any) to render its native
// window, driven by a timer of its own that repaints it at once or posts
// the paint with update(), and whose mouse moves go to an input handler
// (if any). What DirectX11Widget takes per frame beyond this is its own
// code.
class FloorWidget : public QWidget
{
public:
    explicit FloorWidget(tavrin::dx11::Direct3D11ManagerInterface *manager = nullptr,
                         QWidget *parent = nullptr);

    QPaintEngine *paintEngine() const override { return nullptr; }
    // Asks for a paint every interval, or stops asking with a negative one.
    void drive(int intervalMs, bool atOnce = false);
    QTimer &timer() { return m_timer; }
    long paints() const { return m_paints; }
    void setInputHandler(HandleMouseInterface *handler) { m_input = handler; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    tavrin::dx11::Direct3D11ManagerInterface *m_manager;
    HandleMouseInterface *m_input = nullptr;
    QTimer m_timer;
    bool m_atOnce = false;
    long m_paints = 0;
};

#endif // FLOORWIDGET_H
