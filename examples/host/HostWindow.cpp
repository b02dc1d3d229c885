/*
 * Drives the example's main window, whose actions bind, unbind and switch what the view renders
 * with, while the status labels report the state. A frame passes from the view's viewUpdated
 * signal to a counter, and the rate is worked out from that counter either by a late enough frame
 * or by a timer once frames stop. m_running decides whether a renderer switch reaches the view at
 * once or waits for the next start().
 */
#include "HostWindow.h"

#include <DirectX11Widget.h>
#include <common/StandInManagerBase.h>

#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qkeysequence.h>
#include <QtGui/qpainter.h>
#include <QtGui/qscreen.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtoolbar.h>

// Member order matters: m_controls comes before the handler and renderers built from it, and both
// renderers before the list that takes their names and addresses.
HostWindow::HostWindow(StandInManagerBase &manager, QWidget *parent)
    : QMainWindow(parent)
    , m_manager(manager)
    , m_input(m_controls)
    , m_plasma(m_controls)
    , m_orbits(m_controls)
    , m_renderers{{m_plasma.name(), &m_plasma}, {m_orbits.name(), &m_orbits}}
    , m_view(new DirectX11Widget(this))
{
    setWindowTitle(tr("DirectX 11 widget example host"));
    setCentralWidget(m_view);
    // Keys reach the view only while it has focus, which StrongFocus lets it take by click or Tab.
    m_view->setFocusPolicy(Qt::StrongFocus);
    connect(m_view, &DirectX11Widget::viewUpdated, this, &HostWindow::countFrame);
    connect(m_view, &DirectX11Widget::keyReleased, this, &HostWindow::showKeyReleased);

    createActions();
    createStatusBar();
    // Without frames the rate falls to 0 after a second.
    m_fpsTimer.setInterval(1000);
    connect(&m_fpsTimer, &QTimer::timeout, this, &HostWindow::updateFramesPerSecond);
    m_fpsTimer.start();
    m_fpsClock.start();
    resize(800, 600);
    // Uses the labels and actions, so it must follow createActions() and createStatusBar().
    updateStatus();
}

HostWindow::~HostWindow()
{
    // The widget holds plain pointers to the manager, the renderers and the
    // input handler: unbind everything before they and the widget go.
    m_view->shutdown();
    m_view->SetHandleMouseInterface(nullptr);
    m_view->SetD3D11Manager(nullptr);
}

void HostWindow::createActions()
{
    QToolBar *toolBar = addToolBar(tr("Rendering"));
    QMenu *menu = menuBar()->addMenu(tr("&Rendering"));

    m_startAction = new QAction(tr("&Start"), this);
    m_startAction->setShortcut(tr("Ctrl+R"));
    connect(m_startAction, &QAction::triggered, this, &HostWindow::start);

    m_stopAction = new QAction(tr("S&top"), this);
    m_stopAction->setShortcut(tr("Ctrl+T"));
    connect(m_stopAction, &QAction::triggered, this, &HostWindow::stop);

    m_switchAction = new QAction(tr("S&witch renderer"), this);
    m_switchAction->setShortcut(tr("Ctrl+W"));
    connect(m_switchAction, &QAction::triggered, this, &HostWindow::switchRenderer);

    m_continuousAction = new QAction(tr("&Continuous update"), this);
    m_continuousAction->setCheckable(true);
    m_continuousAction->setShortcut(tr("Ctrl+U"));
    connect(m_continuousAction, &QAction::toggled, this, &HostWindow::setContinuousUpdate);

    // The toolbar and the menu share the action objects, so an enabled or checked state set once
    // shows in both.
    for (QAction *action : {m_startAction, m_stopAction, m_switchAction, m_continuousAction}) {
        toolBar->addAction(action);
        menu->addAction(action);
    }
}

void HostWindow::createStatusBar()
{
    m_fpsLabel = new QLabel(this);
    m_rendererLabel = new QLabel(this);
    m_viewIdLabel = new QLabel(this);
    m_keyLabel = new QLabel(tr("last key: none"), this);
    for (QLabel *label : {m_fpsLabel, m_rendererLabel, m_viewIdLabel, m_keyLabel})
        statusBar()->addPermanentWidget(label);
}

void HostWindow::addRenderer(const QString &name,
                             tavrin::dx11::Direct3D11CallbackInterface *renderer)
{
    // Appending leaves the existing indexes alone, so m_current still names the same renderer.
    m_renderers.append({name, renderer});
}

tavrin::dx11::Direct3D11CallbackInterface *HostWindow::currentRenderer() const
{
    return m_renderers.at(m_current).renderer;
}

QString HostWindow::currentRendererName() const
{
    return m_renderers.at(m_current).name;
}

// Binding order: manager, input handler, then the renderer, which starts.
void HostWindow::start()
{
    m_view->SetD3D11Manager(&m_manager);
    m_view->SetHandleMouseInterface(&m_input);
    m_view->SetD3D11CallbackInterface(currentRenderer());
    m_running = true;
    updateStatus();
}

void HostWindow::stop()
{
    m_view->shutdown();
    m_running = false;
    updateStatus();
}

void HostWindow::switchRenderer()
{
    // Wraps after the last renderer: with three in the list, index 2 goes to (2 + 1) % 3 = 0.
    m_current = (m_current + 1) % m_renderers.size();
    ++m_switches;
    if (m_running)
        m_view->SetD3D11CallbackInterface(currentRenderer());
    updateStatus();
}

void HostWindow::setContinuousUpdate(bool enabled)
{
    m_view->setContinuousUpdate(enabled);
    // setChecked() emits toggled, which enters this slot again; there the states already match, so
    // the recursion ends after one level. When disabling, that inner call may update the rate
    // first, and the outer one then finds no new frames and leaves the label alone.
    if (m_continuousAction->isChecked() != enabled)
        m_continuousAction->setChecked(enabled);
    // The rate of the frames up to now stays in view once they stop.
    if (!enabled && m_frames > m_framesAtLastTick)
        updateFramesPerSecond();
}

void HostWindow::countFrame()
{
    ++m_frames;
    // The clock counts from the last label update, so frames 100 ms apart refresh the label at
    // every third one, at about 300 ms.
    if (m_fpsClock.elapsed() >= FrameRateIntervalMs)
        updateFramesPerSecond();
}

void HostWindow::showKeyReleased(QKeyEvent *event)
{
    // A key without a printable name falls back to the text the event carries.
    const QString key = QKeySequence(event->key()).toString(QKeySequence::NativeText);
    m_keyLabel->setText(tr("last key: %1").arg(key.isEmpty() ? event->text() : key));
}

// The rate of the frames since the last update of the label.
void HostWindow::updateFramesPerSecond()
{
    // restart() returns the elapsed milliseconds and begins the next interval in one step; 15
    // frames in 250 ms give 15 / 0.25 = 60.0 fps.
    const double seconds = m_fpsClock.restart() / 1000.0;
    const quint64 frames = m_frames - m_framesAtLastTick;
    m_framesAtLastTick = m_frames;
    // Restarting pushes the timeout a full second on, so the timer fires only when no frame has
    // updated the rate meanwhile.
    m_fpsTimer.start();
    m_fpsLabel->setText(tr("%1 fps").arg(seconds > 0 ? frames / seconds : 0.0, 0, 'f', 1));
    updateStatus();
}

void HostWindow::updateStatus()
{
    // One arg() call fills both places together, so a percent marker inside a renderer's name is
    // not replaced.
    m_rendererLabel->setText(
        tr("renderer: %1%2").arg(currentRendererName(), m_running ? QString() : tr(" (stopped)")));
    m_viewIdLabel->setText(tr("view id: %1").arg(m_view->GetViewId()));
    if (m_fpsLabel->text().isEmpty())
        m_fpsLabel->setText(tr("0.0 fps"));
    m_startAction->setEnabled(!m_running);
    m_stopAction->setEnabled(m_running);
}

QString HostWindow::statusText() const
{
    return QStringList{m_fpsLabel->text(), m_rendererLabel->text(), m_viewIdLabel->text(),
                       m_keyLabel->text()}
        .join(QStringLiteral(" | "));
}

QImage HostWindow::screenshot() const
{
    if (m_manager.presentsToScreen()) {
        // What the X server shows in the window's area.
        const QPoint origin = mapToGlobal(QPoint(0, 0));
        // Window 0 stands for the screen itself, hence the global origin; whatever covers the
        // window is in the picture too.
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), width(), height())
            .toImage();
    }
    // Without a screen, Qt's backing store holds the window's widgets and the
    // presenter holds the view's last frame; put the frame where it shows.
    QImage shot = screen()->grabWindow(winId()).toImage();
    const QImage frame = m_manager.lastFrame(m_view->winId());
    // The attachment test keeps a frame left from before a detach out of the picture.
    if (!frame.isNull() && m_manager.isAttached(m_view->winId())) {
        QPainter painter(&shot);
        painter.drawImage(m_view->mapTo(this, QPoint(0, 0)), frame);
    }
    return shot;
}
