#include "support/CallLog.h"
#include "support/EventLoop.h"
#include "support/RecordingDoubles.h"
#include "support/RecreatableWidget.h"
#include "support/WindowNamer.h"

#include <DirectX11Widget.h>

#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>
#include <QtTest/qtestspontaneevent.h>

#include <memory>
#include <random>

// A model-based test of the widget's whole public surface. A small reference
// model of the widget's state predicts, for random sequences of public calls
// and events, every call that each test double sees and every signal; the
// real widget must produce exactly that. Timers never run here (only posted
// events are delivered, and the update timer's interval never becomes due),
// so every sequence is deterministic.
//
// MODEL_SEED and MODEL_SEQUENCES in the environment repeat or widen a run;
// MODEL_FIRST skips to a later sequence of the seed, so that runs side by
// side can each take their part of one seed's sequences.
class ModelTest : public QObject
{
    Q_OBJECT

private slots:
    void randomSequencesMatchTheModel();
};

namespace {

enum class Op {
    BindManager,
    BindRenderer,
    BindInput,
    StartUp,
    Shutdown,
    GetViewId,
    Resize,
    Update,
    MousePress,
    MouseMove,
    Wheel,
    KeyPress,
    KeyRelease,
    Continuous,
    RecreateWindow,
    Minimise,
};

struct Step
{
    Op op;
    int arg = 0; // which double (0 = none), size index, or on/off
};

const QStringList managerNames{"null", "M1", "M2"};
const QStringList rendererNames{"null", "A", "B", "C"};
const QStringList inputNames{"null", "I1", "I2"};
const QList<qint32> managerViewIds{0, 3, -1};
const QList<QSize> sizes{{200, 150}, {320, 240}, {201, 150}, {64, 64}};

QString describe(const Step &step)
{
    switch (step.op) {
    case Op::BindManager: return QStringLiteral("SetD3D11Manager(%1)").arg(managerNames[step.arg]);
    case Op::BindRenderer:
        return QStringLiteral("SetD3D11CallbackInterface(%1)").arg(rendererNames[step.arg]);
    case Op::BindInput:
        return QStringLiteral("SetHandleMouseInterface(%1)").arg(inputNames[step.arg]);
    case Op::StartUp: return QStringLiteral("StartUp()");
    case Op::Shutdown: return QStringLiteral("shutdown()");
    case Op::GetViewId: return QStringLiteral("GetViewId()");
    case Op::Resize:
        return QStringLiteral("resize(%1x%2)")
            .arg(sizes[step.arg].width())
            .arg(sizes[step.arg].height());
    case Op::Update: return QStringLiteral("update()");
    case Op::MousePress: return QStringLiteral("mouse press");
    case Op::MouseMove: return QStringLiteral("mouse move");
    case Op::Wheel: return QStringLiteral("wheel");
    case Op::KeyPress: return QStringLiteral("key press");
    case Op::KeyRelease: return QStringLiteral("key release");
    case Op::Continuous:
        return QStringLiteral("setContinuousUpdate(%1)").arg(step.arg ? "true" : "false");
    case Op::RecreateWindow: return QStringLiteral("destroy(), create()");
    case Op::Minimise:
        return QStringLiteral("setWindowState(%1)")
            .arg(step.arg ? "Qt::WindowMinimized" : "Qt::WindowNoState");
    }
    return QString();
}

// The operations that sequences are made of: all of them, except on Qt's
// windows platform minimising. Windows minimises and restores a window
// through native messages, and the harness delivers posted events only: a
// window restored so stays unexposed, and unpainted, until native events
// run (measured under Wine). The widget in minimised windows on Windows is
// tested with the event loop running, in tst_paintcycle
// (continuousUpdateRestsWhileUnseen).
int operationCount()
{
    const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    return windows ? int(Op::Minimise) : int(Op::Minimise) + 1;
}

QList<Step> randomSequence(quint32 seed, int length)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int count) { return int(random() % quint32(count)); };
    const int operations = operationCount();
    QList<Step> steps;
    for (int i = 0; i < length; ++i) {
        Step step{Op(pick(operations))};
        switch (step.op) {
        case Op::BindManager: step.arg = pick(3); break;
        case Op::BindRenderer: step.arg = pick(4); break;
        case Op::BindInput: step.arg = pick(3); break;
        case Op::Resize: step.arg = pick(sizes.size()); break;
        case Op::Continuous:
        case Op::Minimise: step.arg = pick(2); break;
        default: break;
        }
        steps.append(step);
    }
    return steps;
}

// The reference model: the widget's state as the library documents it, and
// the calls that each operation makes.
class WidgetModel
{
public:
    explicit WidgetModel(const QSize &shownSize)
        : currentSize(shownSize)
        , pendingSize(shownSize)
    {
        // Showing a widget paints twice: once to leave painting on screen,
        // once to draw the panel.
        paintOnScreen = false;
    }

    // The step, and the size that the widget has after it.
    QStringList apply(const Step &step, const QSize &size)
    {
        calls.clear();
        switch (step.op) {
        case Op::BindManager: bindManager(step.arg); break;
        case Op::BindRenderer: bindRenderer(step.arg); break;
        case Op::BindInput: input = step.arg; break;
        case Op::StartUp: startUp(); break;
        case Op::Shutdown: shutdown(); break;
        case Op::GetViewId: calls << QStringLiteral("GetViewId -> %1").arg(lookupViewId()); break;
        case Op::Resize: break; // below, with every change of size
        case Op::Update: updateRequested = true; break;
        case Op::MousePress: toInput(QStringLiteral("MousePress(1, 5, 6)")); break;
        case Op::MouseMove: toInput(QStringLiteral("MouseMove(7, 8)")); break;
        case Op::Wheel: toInput(QStringLiteral("MouseWheel(120)")); break;
        case Op::KeyPress: toInput(QStringLiteral("KeyInput(65, true, 0)")); break;
        case Op::KeyRelease:
            toInput(QStringLiteral("KeyInput(65, false, 0)"));
            calls << QStringLiteral("keyReleased");
            break;
        case Op::Continuous: timer = step.arg; break;
        case Op::RecreateWindow: recreateWindow(); break;
        case Op::Minimise: minimised = step.arg; break;
        }
        // The size that the window got, after a resize or when Qt made a new
        // window. The window system may not give the one asked for: Windows
        // keeps a top-level window at least as wide as its minimum window
        // width (104 pixels under Wine), so there 64 x 64 becomes 104 x 64,
        // at once or when Qt next makes the window.
        if (size != currentSize) {
            currentSize = size;
            pendingSize = size;
            updateRequested = true; // Qt repaints a resized widget
        }
        // Posted events are delivered: every requested update is one paint.
        while (updateRequested) {
            updateRequested = false;
            paint();
        }
        return calls;
    }

    bool timer = false;
    bool minimised = false;
    bool paintOnScreen = true;

    // The timer runs while continuous update is on and the widget can be
    // seen; it stands still in a minimised window. Painting goes on there on
    // Qt's offscreen platform.
    bool timerRuns() const { return timer && !minimised; }

private:
    QString managerName() const { return managerNames[manager]; }
    // The log names the first window "win" and later ones "win2", "win3".
    QString window() const
    {
        return windows == 1 ? QStringLiteral("win") : QStringLiteral("win%1").arg(windows);
    }

    qint32 lookupViewId()
    {
        if (!manager)
            return -1;
        calls << managerName() + QStringLiteral(".LookupViewId(%1)").arg(window());
        return managerViewIds[manager];
    }

    void releaseWindow()
    {
        const qint32 viewId = lookupViewId();
        if (manager && renderer && viewId >= 0)
            calls << rendererNames[renderer] + QStringLiteral(".ReleaseView(%1)").arg(viewId);
        if (manager)
            calls << managerName() + QStringLiteral(".DetachWindow(%1)").arg(window());
    }

    void attachWindow()
    {
        calls << managerName() + QStringLiteral(".AttachWindow(%1)").arg(window());
        calls << managerName()
                     + QStringLiteral(".SetWindowRenderer(%1, %2, -1)")
                           .arg(window(), rendererNames[renderer]);
    }

    // Qt takes the window away, then gives the widget a new one, which is
    // painted.
    void recreateWindow()
    {
        if (started)
            releaseWindow();
        ++windows;
        if (started)
            attachWindow();
        updateRequested = true;
    }

    void bindManager(int newManager)
    {
        if (!started || newManager == manager) {
            manager = newManager;
            return;
        }
        releaseWindow();
        manager = newManager;
        started = manager != 0;
        if (started)
            attachWindow();
        updateRequested = true;
    }

    void bindRenderer(int newRenderer)
    {
        if (newRenderer != renderer) {
            releaseWindow();
            renderer = newRenderer;
            started = false;
            updateRequested = true;
        }
        if (renderer && !started)
            startUp();
    }

    void startUp()
    {
        if (started || !manager)
            return;
        attachWindow();
        started = true;
        updateRequested = true;
    }

    void shutdown()
    {
        started = false;
        if (manager) {
            bindRenderer(0);
            calls << managerName() + QStringLiteral(".DetachWindow(%1)").arg(window());
        }
        renderedSize = QSize(0, 0);
        updateRequested = true;
    }

    void paint()
    {
        if (started && renderer) {
            if (!paintOnScreen) {
                paintOnScreen = true;
                updateRequested = true;
                return;
            }
            if (renderedSize != pendingSize) {
                renderedSize = pendingSize;
                if (!timer)
                    updateRequested = true;
            }
            calls << managerName() + QStringLiteral(".RenderWindow(%1)").arg(window());
            calls << QStringLiteral("viewUpdated");
        } else if (paintOnScreen) {
            paintOnScreen = false;
            updateRequested = true;
        }
    }

    void toInput(const QString &call)
    {
        if (input)
            calls << inputNames[input] + QLatin1Char('.') + call;
    }

    int manager = 0;
    int renderer = 0;
    int windows = 1;
    int input = 0;
    bool started = false;
    bool updateRequested = false;
    QSize renderedSize{0, 0};
    QSize currentSize;
    QSize pendingSize;
    QStringList calls;
};

// The real widget with its doubles, driven one step at a time.
class Harness
{
public:
    Harness()
    {
        managers[1].setViewId(managerViewIds[1]);
        managers[2].setViewId(managerViewIds[2]);
        // Continuous update's timer never fires here: posted events would
        // run a 1 ms timer on Qt's windows platform (support/EventLoop.h).
        widget.setUpdateInterval(UpdateIntervalNeverDueMs);
        widget.resize(sizes[0]);
        widget.show();
        exposed = QTest::qWaitForWindowExposed(&widget);
        deliverPostedEvents();
        new WindowNamer(log, &widget);
        QObject::connect(&widget, &DirectX11Widget::viewUpdated,
                         [this] { log.record(QStringLiteral("viewUpdated")); });
        QObject::connect(&widget, &DirectX11Widget::keyReleased,
                         [this] { log.record(QStringLiteral("keyReleased")); });
        log.clear();
    }

    ~Harness() { widget.shutdown(); }

    QStringList apply(const Step &step)
    {
        switch (step.op) {
        case Op::BindManager:
            widget.SetD3D11Manager(step.arg ? &managers[step.arg] : nullptr);
            break;
        case Op::BindRenderer:
            widget.SetD3D11CallbackInterface(step.arg ? &renderers[step.arg] : nullptr);
            break;
        case Op::BindInput:
            widget.SetHandleMouseInterface(step.arg ? &inputs[step.arg] : nullptr);
            break;
        case Op::StartUp: widget.StartUp(); break;
        case Op::Shutdown: widget.shutdown(); break;
        case Op::GetViewId:
            log.record(QStringLiteral("GetViewId -> %1").arg(widget.GetViewId()));
            break;
        case Op::Resize: widget.resize(sizes[step.arg]); break;
        case Op::Update: widget.update(); break;
        case Op::MousePress:
            deliver(QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 6),
                                widget.mapToGlobal(QPoint(5, 6)), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier));
            break;
        case Op::MouseMove:
            deliver(QMouseEvent(QEvent::MouseMove, QPointF(7, 8), widget.mapToGlobal(QPoint(7, 8)),
                                Qt::NoButton, Qt::NoButton, Qt::NoModifier));
            break;
        case Op::Wheel:
            deliver(QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120),
                                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
            break;
        case Op::KeyPress:
            deliver(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 65, 0));
            break;
        case Op::KeyRelease:
            deliver(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 65, 0));
            break;
        case Op::Continuous: widget.setContinuousUpdate(step.arg); break;
        case Op::RecreateWindow:
            widget.destroy();
            widget.create();
            break;
        case Op::Minimise:
            widget.setWindowState(step.arg ? Qt::WindowMinimized : Qt::WindowNoState);
            break;
        }
        deliverPostedEvents();
        return log.takeCalls();
    }

    bool exposed = false;

    QSize size() const { return widget.size(); }
    bool hasTimer() const { return timer() != nullptr; }
    bool timerRuns() const { return timer() && timer()->isActive(); }
    bool paintsOnScreen() const { return widget.testAttribute(Qt::WA_PaintOnScreen); }

private:
    QTimer *timer() const { return widget.findChild<QTimer *>(); }

    template<typename Event>
    void deliver(Event &&event)
    {
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(&widget, &event);
    }

    CallLog log;
    RecordingManager managers[3]{RecordingManager(log, "unused"), RecordingManager(log, "M1"),
                                 RecordingManager(log, "M2")};
    RecordingRenderer renderers[4]{RecordingRenderer(log, "unused"), RecordingRenderer(log, "A"),
                                   RecordingRenderer(log, "B"), RecordingRenderer(log, "C")};
    RecordingInputHandler inputs[3]{RecordingInputHandler(log, "unused"),
                                    RecordingInputHandler(log, "I1"),
                                    RecordingInputHandler(log, "I2")};
    RecreatableWidget widget;
};

// Runs steps on a fresh widget and its model; returns the index of the first
// step whose outcome differs (-1 if none) and what differed.
int firstMismatch(const QList<Step> &steps, QString *difference)
{
    Harness harness;
    if (!harness.exposed) {
        *difference = QStringLiteral("the widget was never exposed");
        return 0;
    }
    WidgetModel model(harness.size());
    for (int i = 0; i < steps.size(); ++i) {
        const QStringList actual = harness.apply(steps[i]);
        const QStringList expected = model.apply(steps[i], harness.size());
        QString problem;
        if (actual != expected)
            problem = QStringLiteral("calls [%1], model predicts [%2]")
                          .arg(actual.join(QStringLiteral(", ")),
                               expected.join(QStringLiteral(", ")));
        else if (harness.hasTimer() != model.timer)
            problem = QStringLiteral("update timer %1, model predicts %2")
                          .arg(harness.hasTimer())
                          .arg(model.timer);
        else if (harness.timerRuns() != model.timerRuns())
            problem = QStringLiteral("update timer running %1, model predicts %2")
                          .arg(harness.timerRuns())
                          .arg(model.timerRuns());
        else if (harness.paintsOnScreen() != model.paintOnScreen)
            problem = QStringLiteral("paint on screen %1, model predicts %2")
                          .arg(harness.paintsOnScreen())
                          .arg(model.paintOnScreen);
        if (!problem.isEmpty()) {
            *difference = problem;
            return i;
        }
    }
    return -1;
}

quint32 environmentNumber(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

void ModelTest::randomSequencesMatchTheModel()
{
    const quint32 seed = environmentNumber("MODEL_SEED", std::random_device()());
    const quint32 first = environmentNumber("MODEL_FIRST", 0);
    const quint32 sequences = environmentNumber("MODEL_SEQUENCES", 2000);
    const int length = 40;
    qInfo("model: %u sequences of %d steps from seed %u, from sequence %u (MODEL_SEED=%u "
          "MODEL_FIRST=%u repeats it)",
          sequences, length, seed, first, seed, first);

    for (quint32 index = first; index < first + sequences; ++index) {
        const quint32 sequenceSeed = seed + index;
        const QList<Step> steps = randomSequence(sequenceSeed, length);
        QString difference;
        const int failedAt = firstMismatch(steps, &difference);
        if (failedAt < 0)
            continue;

        // Shrink: the shortest prefix that still fails, then drop every step
        // that the failure does not need.
        QList<Step> shortest = steps.mid(0, failedAt + 1);
        for (int i = shortest.size() - 2; i >= 0; --i) {
            QList<Step> candidate = shortest;
            candidate.removeAt(i);
            QString candidateDifference;
            if (firstMismatch(candidate, &candidateDifference) == candidate.size() - 1) {
                shortest = candidate;
                difference = candidateDifference;
            }
        }
        QStringList lines;
        for (const Step &step : qAsConst(shortest))
            lines << describe(step);
        QFAIL(qPrintable(QStringLiteral("seed %1 (sequence %2 of MODEL_SEED=%3) fails at step %4.\n"
                                        "Shortest failing sequence:\n  %5\nLast step: %6")
                             .arg(sequenceSeed)
                             .arg(index)
                             .arg(seed)
                             .arg(failedAt + 1)
                             .arg(lines.join(QStringLiteral("\n  ")), difference)));
    }
}

QTEST_MAIN(ModelTest)
#include "tst_model.moc"
