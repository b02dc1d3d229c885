#ifndef QTFLOORWIDGET_H
#define QTFLOORWIDGET_H

#include <QtCore/qtimer.h>
#include <QtWidgets/qwidget.h>

namespace tavrin {
namespace dx11 {
class Direct3D11ManagerInterface;
} // namespace dx11
} // namespace tavrin

// The floor that Qt itself sets for a widget rendered by a manager into its
// native window: a plain QWidget painted on screen, with a null paint engine,
// whose paintEvent only asks the manager to render its native window, driven
// by a 0 ms timer of its own that asks for the next paint. What the
// DirectX11Widget takes per frame beyond this is its own code.
class QtFloorWidget : public QWidget
{
public:
    explicit QtFloorWidget(tavrin::dx11::Direct3D11ManagerInterface &manager);

    QPaintEngine *paintEngine() const override { return nullptr; }
    // Starts or stops asking for paints as soon as the event loop is idle.
    void setRunning(bool running);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    tavrin::dx11::Direct3D11ManagerInterface &m_manager;
    QTimer m_timer;
};

#endif // QTFLOORWIDGET_H
