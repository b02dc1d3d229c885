#ifndef HOSTWINDOW_H
#define HOSTWINDOW_H

#include <scene/AnimatedRenderer.h>
#include <scene/SceneControls.h>
#include <scene/SceneInputHandler.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qmainwindow.h>

class DirectX11Widget;
class StandInManagerBase;
QT_BEGIN_NAMESPACE
class QAction;
class QKeyEvent;
class QLabel;
QT_END_NAMESPACE

// The example host: a main window around one DirectX11Widget, bound to the
// stand-in rendering library. It owns the two CPU renderers and the input
// handler and keeps them alive while the widget uses them; the manager, and
// any renderer added with addRenderer, belong to whoever creates the window
// and outlive it.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HostWindow(StandInManagerBase &manager, QWidget *parent = nullptr);
    ~HostWindow() override;

    // Adds a renderer to those that switchRenderer() goes through.
    void addRenderer(const QString &name, tavrin::dx11::Direct3D11CallbackInterface *renderer);
    int rendererCount() const { return m_renderers.size(); }

    DirectX11Widget *view() const { return m_view; }
    tavrin::dx11::Direct3D11CallbackInterface *currentRenderer() const;
    QString currentRendererName() const;
    const SceneControls &controls() const { return m_controls; }
    bool isRunning() const { return m_running; }
    quint64 framesRendered() const { return m_frames; }
    int rendererSwitches() const { return m_switches; }
    QString statusText() const;

    // What the window shows now, as a person would see it.
    QImage screenshot() const;

public slots:
    void start();
    void stop();
    void switchRenderer();
    void setContinuousUpdate(bool enabled);

private:
    void createActions();
    void createStatusBar();
    void countFrame();
    void showKeyReleased(QKeyEvent *event);
    void updateFramesPerSecond();
    void updateStatus();

    struct Renderer
    {
        QString name;
        tavrin::dx11::Direct3D11CallbackInterface *renderer;
    };

    StandInManagerBase &m_manager;
    SceneControls m_controls;
    SceneInputHandler m_input;
    PlasmaRenderer m_plasma;
    OrbitRenderer m_orbits;
    QList<Renderer> m_renderers;
    int m_current = 0;
    DirectX11Widget *m_view;
    bool m_running = false;
    quint64 m_frames = 0;
    int m_switches = 0;

    QAction *m_startAction = nullptr;
    QAction *m_stopAction = nullptr;
    QAction *m_switchAction = nullptr;
    QAction *m_continuousAction = nullptr;
    QLabel *m_fpsLabel = nullptr;
    QLabel *m_rendererLabel = nullptr;
    QLabel *m_viewIdLabel = nullptr;
    QLabel *m_keyLabel = nullptr;
    // The frame rate in the status bar is updated at the first frame a
    // quarter of a second after the last update, and when frames stop.
    static constexpr qint64 FrameRateIntervalMs = 250;
    QTimer m_fpsTimer;
    QElapsedTimer m_fpsClock;
    quint64 m_framesAtLastTick = 0;
};

#endif // HOSTWINDOW_H
