#include "support/CallLog.h"
#include "support/CallSequences.h"
#include "support/EventLoop.h"
#include "support/UpdateTimer.h"
#include "support/WidgetDriver.h"

#include <DirectX11Widget.h>

#include <QtCore/qhash.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>
#include <QtTest/qtest.h>

#include <random>
#include <utility>

// A model-based test of the widget's whole public surface. A small reference
// model of the widget's state predicts, for random sequences of public calls
// and events, every call that each test double sees and every signal; the
// real widget must produce exactly that. Timers never run here (only posted
// events are delivered, and the update timer's interval never becomes due),
// so every sequence is deterministic.
//
// Each run checks the same sequences: those of a fixed set of seeds. In the
// environment, MODEL_SEED=N checks the sequences of seed N instead, and
// MODEL_SEED=random those of a new seed, which the test prints;
// MODEL_SEQUENCES=N sets how many sequences each seed gives.
class ModelTest : public QObject
{
    Q_OBJECT

private slots:
    void randomSequencesMatchTheModel_data();
    void randomSequencesMatchTheModel();
};

namespace {

using Action = WidgetDriver::Action;

// The sizes that sequences resize the widget to; it is shown at the first.
const QStringList resizeSteps{"resize=200x150", "resize=320x240", "resize=201x150", "resize=64x64"};

// The steps that sequences are made of, in the driver's words, by kind: a
// seed picks a kind, then one of its steps. The table is part of each seed's
// sequences: another order, or another kind, gives every seed new ones.
const QList<QStringList> stepKinds{
    {"manager=null", "manager=M1", "manager=M2"},
    {"renderer=null", "renderer=A", "renderer=B", "renderer=C"},
    {"input=null", "input=I1", "input=I2"},
    {"startup"},
    {"shutdown"},
    {"viewid"},
    resizeSteps,
    {"update"},
    {"press"},
    {"move"},
    {"wheel"},
    {"keypress"},
    {"keyrelease"},
    {"continuous=false", "continuous=true"},
    {"recreate"},
    {"minimise=false", "minimise=true"},
};

// What each manager's LookupViewId answers.
const QHash<QString, qint32> managerViewIds{{"M1", 3}, {"M2", -1}};

bool onWindowsPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

// The kinds of step that sequences are made of: all of them, except on Qt's
// windows platform minimising, the last. Windows minimises and restores a
// window through native messages, and the harness delivers posted events
// only: a window restored so stays unexposed, and unpainted, until native
// events run (measured under Wine). The widget in minimised windows on
// Windows is tested with the event loop running, in tst_paintcycle
// (continuousUpdateRestsWhileUnseen).
int kindCount()
{
    return onWindowsPlatform() ? stepKinds.size() - 1 : stepKinds.size();
}

QStringList randomSequence(quint32 seed, int length)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int count) { return int(random() % quint32(count)); };
    const int kinds = kindCount();
    QStringList steps;
    for (int i = 0; i < length; ++i) {
        const QStringList &kind = stepKinds[pick(kinds)];
        steps.append(kind.size() > 1 ? kind[pick(kind.size())] : kind.first());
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
    QStringList apply(const QString &step, const QSize &size)
    {
        calls.clear();
        const WidgetDriver::Step parsed = WidgetDriver::parse(step);
        switch (parsed.action) {
        case Action::BindManager: bindManager(parsed.argument); break;
        case Action::BindRenderer: bindRenderer(parsed.argument); break;
        case Action::BindInput: input = parsed.argument; break;
        case Action::StartUp: startUp(); break;
        case Action::Shutdown: shutdown(); break;
        case Action::GetViewId: getViewId(); break;
        case Action::Resize: break; // below, with every change of size
        case Action::Update: updateRequested = true; break;
        case Action::MousePress: toInput(QStringLiteral("MousePress(1, 5, 6)")); break;
        case Action::MouseMove: toInput(QStringLiteral("MouseMove(7, 8)")); break;
        case Action::Wheel: toInput(QStringLiteral("MouseWheel(120)")); break;
        case Action::KeyPress: toInput(QStringLiteral("KeyInput(65, true, 0)")); break;
        case Action::KeyRelease:
            toInput(QStringLiteral("KeyInput(65, false, 0)"));
            calls << QStringLiteral("keyReleased");
            break;
        case Action::Continuous: timer = WidgetDriver::isTrue(parsed.argument); break;
        case Action::RecreateWindow: recreateWindow(); break;
        case Action::Minimise: minimised = WidgetDriver::isTrue(parsed.argument); break;
        // Not among the sequences' steps (stepKinds).
        case Action::SetViewId:
        case Action::BindFrameReader:
        case Action::Grab:
        case Action::Interval:
        case Action::DestroyWindow:
        case Action::CreateWindow:
        case Action::Reparent:
        case Action::Show:
        case Action::ToggleStaysOnTop:
        case Action::DeleteDouble:
            qFatal("the model predicts nothing for \"%s\"", qPrintable(step));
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
            updateRequested = updateRequested || updateAfterPaint;
            updateAfterPaint = false;
        }
        return calls;
    }

    bool timer = false;
    bool minimised = false;
    bool paintOnScreen = true;

    // The timer runs while continuous update is on, the widget renders and
    // it can be seen; it stands still in a minimised window. Painting goes on
    // there on Qt's offscreen platform.
    bool timerRuns() const { return timer && !minimised && rendering(); }

private:
    bool hasManager() const { return manager != QLatin1String("null"); }
    bool hasRenderer() const { return renderer != QLatin1String("null"); }
    bool rendering() const { return started() && hasRenderer(); }
    // The log names the first window "win" and later ones "win2", "win3".
    QString window() const
    {
        return windows == 1 ? QStringLiteral("win") : QStringLiteral("win%1").arg(windows);
    }

    qint32 viewId(const QString &someManager) const
    {
        return managerViewIds.value(someManager, -1);
    }

    // The model keeps the widget's window as the managers see it: the
    // manager that has it attached, if any; the widget is started while one
    // has. Each step's calls are those of the rows of the manual's call
    // table (docs/manager.md) that the step falls under.
    bool started() const { return !attachedAt.isEmpty(); }

    // The window leaves the manager that has it and goes to another, or to
    // none (""), with the bound renderer.
    void moveWindow(const QString &toManager)
    {
        if (started())
            calls << CallSequences::release(attachedAt, window(), renderer, viewId(attachedAt));
        if (!toManager.isEmpty())
            calls << CallSequences::attach(toManager, window(), renderer);
        attachedAt = toManager;
        updateRequested = true;
    }

    void getViewId()
    {
        if (hasManager())
            calls << CallSequences::lookup(manager, window());
        calls << QStringLiteral("GetViewId -> %1").arg(viewId(manager));
    }

    // "Qt replaces the native window W by W2, started"; the new window is
    // painted either way. Where Qt's destroy() hid the widget (Qt 6.8) the
    // step shows it again; on Qt's windows platform the new window is then
    // painted, and asks for one more paint, which any the first paint asks
    // for joins (measured under Wine).
    void recreateWindow()
    {
        const QString holder = attachedAt;
        moveWindow(QString());
        ++windows;
        if (!holder.isEmpty())
            moveWindow(holder);
        updateRequested = true;
        updateAfterPaint = destroyHidesTheWidget && onWindowsPlatform();
    }

    // "StartUp(), not started", with or without a renderer; without a
    // manager it only warns.
    void startUp()
    {
        if (!started() && hasManager())
            moveWindow(manager);
    }

    // "SetD3D11Manager(N), started" and "SetD3D11Manager(nullptr),
    // started"; a widget that is not started only keeps the manager.
    void bindManager(const QString &newManager)
    {
        manager = newManager;
        if (started() && attachedAt != manager)
            moveWindow(hasManager() ? manager : QString());
    }

    // "bind the first renderer", "replace R by S" and "bind nullptr as
    // renderer": another renderer makes the bound manager release the
    // window with the outgoing renderer, whether or not it has the window
    // (the first binding detaches a window the manager never saw), and the
    // widget starts again with the new one; "bind R again, started":
    // nothing. Without a manager the renderer is only kept.
    void bindRenderer(const QString &newRenderer)
    {
        if (newRenderer != renderer) {
            if (hasManager())
                calls << CallSequences::release(manager, window(), renderer, viewId(manager));
            attachedAt.clear();
            renderer = newRenderer;
            updateRequested = true;
        }
        if (hasRenderer())
            startUp();
    }

    // "shutdown(), a renderer bound" and "shutdown(), no renderer": with a
    // manager, the renderer is unbound and the window detached once more.
    void shutdown()
    {
        if (hasManager()) {
            if (hasRenderer())
                calls << CallSequences::release(manager, window(), renderer, viewId(manager));
            calls << CallSequences::detach(manager, window());
            renderer = QStringLiteral("null");
        }
        attachedAt.clear();
        renderedSize = QSize(0, 0);
        updateRequested = true;
    }

    void paint()
    {
        if (rendering()) {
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
            calls << CallSequences::frame(manager, window());
        } else if (paintOnScreen) {
            paintOnScreen = false;
            updateRequested = true;
        }
    }

    void toInput(const QString &call)
    {
        if (input != QLatin1String("null"))
            calls << input + QLatin1Char('.') + call;
    }

    // The doubles bound, by name.
    QString manager = QStringLiteral("null");
    QString renderer = QStringLiteral("null");
    QString input = QStringLiteral("null");
    int windows = 1;
    QString attachedAt;
    bool updateRequested = false;
    bool updateAfterPaint = false;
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
        for (auto viewId = managerViewIds.cbegin(); viewId != managerViewIds.cend(); ++viewId)
            driver.manager(viewId.key()).setViewId(viewId.value());
        RecreatableWidget &widget = driver.widget();
        // Continuous update's timer never fires here: posted events would
        // run a 1 ms timer on Qt's windows platform (support/EventLoop.h).
        widget.setUpdateInterval(UpdateIntervalNeverDueMs);
        driver.run(resizeSteps.first());
        widget.show();
        exposed = waitForExposure();
        deliverPostedEvents();
        driver.log().clear();
    }

    ~Harness() { driver.run(QStringLiteral("shutdown")); }

    QStringList apply(const QString &step)
    {
        driver.run(step);
        // Where Qt's destroy() hid the widget, the step has shown it again:
        // its new window is painted once the window system has exposed it.
        if (destroyHidesTheWidget && WidgetDriver::parse(step).action == Action::RecreateWindow)
            exposed = waitForExposure();
        deliverPostedEvents();
        return driver.log().takeCalls();
    }

    bool exposed = false;

    QSize size() const { return driver.widget().size(); }
    bool hasTimer() const { return timer() != nullptr; }
    bool timerRuns() const { return timer() && timer()->isActive(); }
    bool paintsOnScreen() const { return driver.widget().testAttribute(Qt::WA_PaintOnScreen); }

private:
    QTimer *timer() const { return updateTimerOf(&driver.widget()); }

    // Qt 5's wait sleeps 10 ms before it looks again; the window is usually
    // exposed once the window system's events are in.
    bool waitForExposure()
    {
        QCoreApplication::processEvents();
        RecreatableWidget &widget = driver.widget();
        return widget.windowHandle()->isExposed() || QTest::qWaitForWindowExposed(&widget);
    }

    WidgetDriver driver;
};

// Runs steps on a fresh widget and its model; returns the index of the first
// step whose outcome differs (-1 if none) and what differed.
int firstMismatch(const QStringList &steps, QString *difference)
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
        if (!harness.exposed)
            problem = QStringLiteral("the widget's new window was never exposed");
        else if (actual != expected)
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

// The seeds that every run checks. No sequence of these, nor of any other
// seed tried so far, has found a fault; a seed that does is added here, with
// the fault it found.
const quint32 fixedSeeds[] = {1, 20261225, 3141592653u, 4000000007u};

// Sequences a seed gives by default, set per platform so that the test
// function takes well under a minute on a slow machine. Natively 2000
// sequences take about a second. Under Wine, where every window the harness
// makes and every posted event goes through the Wine server, a sequence took
// 0.1 to 0.15 s on two cores with a build running beside them (4 seeds of 25
// in 11 to 15 s), and 0.15 s on a lightly loaded machine elsewhere.
quint32 defaultSequencesPerSeed()
{
    return onWindowsPlatform() ? 25 : 500;
}

quint32 environmentNumber(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

void ModelTest::randomSequencesMatchTheModel_data()
{
    QTest::addColumn<quint32>("seed");
    const QString chosen = qEnvironmentVariable("MODEL_SEED");
    if (chosen == QLatin1String("random")) {
        const quint32 seed = std::random_device()();
        qInfo("model: random seed %u (MODEL_SEED=%u repeats it)", seed, seed);
        QTest::addRow("seed %u", seed) << seed;
    } else if (!chosen.isEmpty()) {
        bool ok = false;
        const quint32 seed = chosen.toUInt(&ok);
        if (!ok)
            qFatal("MODEL_SEED must be a number or \"random\", not \"%s\"", qPrintable(chosen));
        QTest::addRow("seed %u", seed) << seed;
    } else {
        for (const quint32 seed : fixedSeeds)
            QTest::addRow("seed %u", seed) << seed;
    }
}

void ModelTest::randomSequencesMatchTheModel()
{
    QFETCH(const quint32, seed);
    const quint32 sequences = environmentNumber("MODEL_SEQUENCES", defaultSequencesPerSeed());
    const int length = 40;
    qInfo("model: %u sequences of %d steps from seed %u", sequences, length, seed);

    for (quint32 index = 0; index < sequences; ++index) {
        const quint32 sequenceSeed = seed + index;
        const QStringList steps = randomSequence(sequenceSeed, length);
        QString difference;
        const int failedAt = firstMismatch(steps, &difference);
        if (failedAt < 0)
            continue;

        // Shrink: the shortest prefix that still fails, then drop every step
        // that the failure does not need.
        QStringList shortest = steps.mid(0, failedAt + 1);
        for (int i = shortest.size() - 2; i >= 0; --i) {
            QStringList candidate = shortest;
            candidate.removeAt(i);
            QString candidateDifference;
            if (firstMismatch(candidate, &candidateDifference) == candidate.size() - 1) {
                shortest = candidate;
                difference = candidateDifference;
            }
        }
        QStringList lines;
        for (const QString &step : std::as_const(shortest))
            lines << WidgetDriver::describe(step);
        QFAIL(qPrintable(QStringLiteral("sequence %1 of seed %2 fails at step %3 (MODEL_SEED=%4 "
                                        "MODEL_SEQUENCES=1 repeats it).\n"
                                        "Shortest failing sequence:\n  %5\nLast step: %6")
                             .arg(index)
                             .arg(seed)
                             .arg(failedAt + 1)
                             .arg(sequenceSeed)
                             .arg(lines.join(QStringLiteral("\n  ")), difference)));
    }
}

QTEST_MAIN(ModelTest)
#include "tst_model.moc"
