#include "support/CallLog.h"
#include "support/EventLoop.h"
#include "support/MessageRecorder.h"
#include "support/RecordingDoubles.h"
#include "support/UpdateTimer.h"
#include "support/WidgetDriver.h"
#include "support/WidgetFacts.h"

#include <DirectX11Widget.h>

#include <QtCore/qloggingcategory.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <memory>

// Destroying the widget in each state it can be in: destruction calls none of
// the host's objects, and nothing reaches them afterwards, not even from the
// update timer; a widget destroyed while started warns, once. A host's
// object that destroys the widget inside a call the widget makes to it
// leaves the widget touching nothing of itself afterwards.
class LifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void destruction_data();
    void destruction();
    void destroyedWhileStartedWarnsOnce_data();
    void destroyedWhileStartedWarnsOnce();
    void documentedTeardownOrders_data();
    void documentedTeardownOrders();
    void destroyedInsideACallOut_data();
    void destroyedInsideACallOut();
};

namespace {
// A manager and an input handler that destroy the widget from inside the
// call the widget makes to them, as a host that closes its view there would.
class DestroyingManager : public RecordingManager
{
public:
    using RecordingManager::RecordingManager;
    void RenderWindow(WId window) override
    {
        RecordingManager::RenderWindow(window);
        delete victim;
    }
    QWidget *victim = nullptr;
};

class DestroyingInputHandler : public RecordingInputHandler
{
public:
    using RecordingInputHandler::RecordingInputHandler;
    void KeyInput(quint32 virtualKey, bool pressed, qint32 flags) override
    {
        RecordingInputHandler::KeyInput(virtualKey, pressed, flags);
        delete victim;
    }
    QWidget *victim = nullptr;
};
} // namespace

void LifetimeTest::destruction_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<bool>("shutdownFirst");
    QTest::addColumn<bool>("destroyParent");

    QTest::newRow("top-level, started, continuous") << false << true << true << false << false;
    QTest::newRow("top-level, started") << false << true << false << false << false;
    QTest::newRow("top-level, not started, continuous") << false << false << true << false << false;
    QTest::newRow("child, started, continuous") << true << true << true << false << false;
    QTest::newRow("child, not started") << true << false << false << false << false;
    QTest::newRow("shutdown then destroy, top-level, continuous")
        << false << true << true << true << false;
    QTest::newRow("shutdown then destroy, child") << true << true << false << true << false;
    QTest::newRow("parent destroyed, started, continuous") << true << true << true << false << true;
    QTest::newRow("parent destroyed after shutdown") << true << true << true << true << true;
}

void LifetimeTest::destruction()
{
    QFETCH(bool, asChild);
    QFETCH(bool, started);
    QFETCH(bool, continuous);
    QFETCH(bool, shutdownFirst);
    QFETCH(bool, destroyParent);

    MessageRecorder messages;
    CallLog log;
    RecordingManager manager(log);
    RecordingRenderer renderer(log, QStringLiteral("A"));
    RecordingInputHandler input(log);

    std::unique_ptr<QWidget> parent(asChild ? new QWidget : nullptr);
    auto *widget = new DirectX11Widget(parent.get());
    std::unique_ptr<DirectX11Widget> ownedWidget(asChild ? nullptr : widget);
    QPointer<DirectX11Widget> watch(widget);
    widget->resize(160, 120);
    widget->SetD3D11Manager(&manager);
    widget->SetHandleMouseInterface(&input);
    if (started)
        widget->SetD3D11CallbackInterface(&renderer);
    widget->setContinuousUpdate(continuous);
    QPointer<QTimer> timer = updateTimerOf(widget);
    QCOMPARE(!timer.isNull(), continuous);

    QWidget *window = asChild ? parent.get() : widget;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    runEventLoopFor(30);
    if (started)
        QVERIFY(
            log.calls().contains(QStringLiteral("manager.RenderWindow(%1)").arg(widget->winId())));
    if (shutdownFirst)
        widget->shutdown();
    log.clear();

    if (destroyParent)
        parent.reset();
    else if (asChild)
        delete widget;
    else
        ownedWidget.reset();
    QVERIFY(watch.isNull());
    QVERIFY(timer.isNull());
    QCOMPARE(log.calls(), QStringList());
    const bool warns = started && !shutdownFirst;
    QCOMPARE(messages.takeMessages(),
             warns ? QStringList{WidgetFacts::destroyedWhileStartedWarning} : QStringList());

    runEventLoopFor(30);
    QCOMPARE(log.calls(), QStringList());
}

namespace {
// How a host ends a widget.
enum class Ending { Delete, DeleteLater, ParentDeleted, ClosedWithDeleteOnClose };
} // namespace

Q_DECLARE_METATYPE(Ending)

void LifetimeTest::destroyedWhileStartedWarnsOnce_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("filterRules");
    QTest::addColumn<bool>("warns");

    QTest::newRow("deleted") << Ending::Delete << QString() << true;
    QTest::newRow("deleteLater()") << Ending::DeleteLater << QString() << true;
    QTest::newRow("its parent deleted") << Ending::ParentDeleted << QString() << true;
    QTest::newRow("closed, deleted on close")
        << Ending::ClosedWithDeleteOnClose << QString() << true;
    // The host filters the widget's category without touching its own.
    QTest::newRow("its category's warnings off")
        << Ending::Delete << QStringLiteral("%1.warning=false").arg(WidgetFacts::loggingCategory)
        << false;
    QTest::newRow("another category's warnings off")
        << Ending::Delete << QStringLiteral("host.warning=false") << true;
}

// The manager then keeps the widget's view and its window, which no longer
// exists: the host learns of it.
void LifetimeTest::destroyedWhileStartedWarnsOnce()
{
    QFETCH(Ending, ending);
    QFETCH(QString, filterRules);
    QFETCH(bool, warns);

    MessageRecorder messages;
    QLoggingCategory::setFilterRules(filterRules);
    CallLog log;
    RecordingManager manager(log);
    RecordingRenderer renderer(log, QStringLiteral("A"));
    std::unique_ptr<QWidget> parent(ending == Ending::ParentDeleted ? new QWidget : nullptr);
    auto *widget = new DirectX11Widget(parent.get());
    QPointer<DirectX11Widget> watch(widget);
    widget->SetD3D11Manager(&manager);
    widget->SetD3D11CallbackInterface(&renderer);

    switch (ending) {
    case Ending::Delete: delete widget; break;
    case Ending::DeleteLater:
        widget->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    case Ending::ParentDeleted: parent.reset(); break;
    case Ending::ClosedWithDeleteOnClose:
        widget->setAttribute(Qt::WA_DeleteOnClose);
        widget->show();
        widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    }
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(watch.isNull());
    QCOMPARE(messages.takeMessages(),
             warns ? QStringList{WidgetFacts::destroyedWhileStartedWarning} : QStringList());
}

void LifetimeTest::documentedTeardownOrders_data()
{
    QTest::addColumn<QStringList>("binding");
    QTest::addColumn<QStringList>("unbinding");
    QTest::addColumn<QStringList>("destroyed");
    QTest::addColumn<bool>("reachedAfterwards");

    // The manual's table: what unbinds each object, so that the host may
    // destroy it, each row as written. Each object is destroyed right after
    // its unbinding.
    const QStringList started{"manager=M", "input=I", "renderer=A", "continuous=true"};
    const QStringList rendererFirst{"input=I", "renderer=A", "continuous=true"};
    const QStringList withReader = started + QStringList{"reader=M"};
    QTest::newRow("renderer, nullptr bound")
        << started << QStringList{"renderer=null"} << QStringList{"A"} << false;
    QTest::newRow("renderer, another bound")
        << started << QStringList{"renderer=B"} << QStringList{"A"} << false;
    QTest::newRow("renderer, shutdown() with a manager bound")
        << started << QStringList{"shutdown"} << QStringList{"A"} << false;
    QTest::newRow("renderer bound before any manager, nullptr bound")
        << rendererFirst << QStringList{"renderer=null"} << QStringList{"A"} << false;
    QTest::newRow("renderer, nullptr bound after the manager was unbound")
        << started << QStringList{"manager=null", "renderer=null"} << QStringList{"A"} << false;
    QTest::newRow("input handler, nullptr bound")
        << started << QStringList{"input=null"} << QStringList{"I"} << false;
    QTest::newRow("manager, nullptr bound")
        << started << QStringList{"manager=null"} << QStringList{"M"} << false;
    QTest::newRow("manager, shutdown() then nullptr bound")
        << started << QStringList{"shutdown", "manager=null"} << QStringList{"M"} << false;
    QTest::newRow("manager that the frame reader uses, nullptr bound and the reader removed")
        << withReader << QStringList{"manager=null", "reader=null"} << QStringList{"M"} << false;
    QTest::newRow("all three, shutdown() then both unbound")
        << started << QStringList{"shutdown", "manager=null", "input=null"}
        << QStringList{"M", "A", "I"} << false;
    // Why the table asks for more than shutdown() or a manager's unbinding
    // for these: each leaves the object bound, and the widget calls it, or
    // hands it on, later (they are not destroyed here).
    QTest::newRow("input handler after shutdown() alone")
        << started << QStringList{"shutdown"} << QStringList{"I"} << true;
    QTest::newRow("manager after shutdown() alone")
        << started << QStringList{"shutdown"} << QStringList{"M"} << true;
    QTest::newRow("renderer bound before any manager, after shutdown() alone")
        << rendererFirst << QStringList{"shutdown"} << QStringList{"A"} << true;
    QTest::newRow("renderer after the manager's unbinding and shutdown()")
        << started << QStringList{"manager=null", "shutdown"} << QStringList{"A"} << true;
    QTest::newRow("manager that the frame reader uses, after nullptr bound alone")
        << withReader << QStringList{"manager=null"} << QStringList{"M"} << true;
}

namespace {
// Whether the call is one of the named object's operations, or hands the
// object to another (a renderer set for a window).
bool reaches(const QString &call, const QString &name)
{
    if (call.startsWith(name + QLatin1Char('.')))
        return true;
    const int open = call.indexOf(QLatin1Char('('));
    if (open < 0 || !call.endsWith(QLatin1Char(')')))
        return false;
    const QString arguments = call.mid(open + 1, call.size() - open - 2);
    return arguments.split(QStringLiteral(", ")).contains(name);
}
} // namespace

// After the unbinding the manual names, nothing the host or its user does
// with the widget reaches the destroyed object: input, binding, starting
// (also at another manager), painting, pictures, continuous update, a new
// native window. A sanitizer build reports any use of it; every build
// checks that no call names it.
void LifetimeTest::documentedTeardownOrders()
{
    QFETCH(QStringList, binding);
    QFETCH(QStringList, unbinding);
    QFETCH(QStringList, destroyed);
    QFETCH(bool, reachedAfterwards);

    MessageRecorder messages;
    WidgetDriver driver;
    driver.widget().resize(160, 120);
    driver.widget().show();
    QVERIFY(QTest::qWaitForWindowExposed(&driver.widget()));
    driver.run(binding);
    runEventLoopFor(10);
    driver.run(unbinding);
    if (!reachedAfterwards) {
        for (const QString &name : destroyed)
            driver.run(QStringLiteral("delete=") + name);
    }
    driver.log().clear();

    driver.run({"move", "press", "wheel", "keypress", "keyrelease", "viewid", "startup",
                "manager=M2", "startup", "grab", "update", "resize=200x150", "recreate",
                "renderer=B", "startup", "grab", "continuous=false", "continuous=true",
                "interval=0"});
    runEventLoopFor(30);
    driver.run({"shutdown", "renderer=B", "startup"});

    const QStringList calls = driver.log().calls();
    for (const QString &name : destroyed) {
        const bool reached = std::any_of(calls.cbegin(), calls.cend(), [&name](const QString &call) {
            return reaches(call, name);
        });
        QVERIFY2(reached == reachedAfterwards,
                 qPrintable(name + QLatin1String(": ") + calls.join(", ")));
    }
    // Starting without a manager warns; nothing else is printed.
    QStringList unexpected = messages.takeMessages();
    unexpected.removeAll(QString::fromLatin1(WidgetFacts::startUpWithoutManagerWarning));
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

void LifetimeTest::destroyedInsideACallOut_data()
{
    QTest::addColumn<bool>("byManager");
    QTest::addColumn<QString>("callOut");
    QTest::newRow("manager, in RenderWindow") << true << "manager.RenderWindow(win)";
    QTest::newRow("input handler, in KeyInput") << false << "input.KeyInput(65, false, 0)";
}

void LifetimeTest::destroyedInsideACallOut()
{
    QFETCH(bool, byManager);
    QFETCH(QString, callOut);

    MessageRecorder messages;
    CallLog log;
    DestroyingManager manager(log);
    RecordingRenderer renderer(log, QStringLiteral("A"));
    DestroyingInputHandler input(log);
    auto *widget = new DirectX11Widget;
    QPointer<DirectX11Widget> watch(widget);
    (byManager ? manager.victim : input.victim) = widget;
    log.nameWindow(widget->winId(), QStringLiteral("win"));
    widget->SetD3D11Manager(&manager);
    widget->SetHandleMouseInterface(&input);
    widget->SetD3D11CallbackInterface(&renderer);
    connect(widget, &DirectX11Widget::viewUpdated, [&log] { log.record("viewUpdated"); });
    connect(widget, &DirectX11Widget::keyReleased, [&log] { log.record("keyReleased"); });
    log.clear();

    // Sent straight to the widget, so that no code of Qt's runs between the
    // call out and the widget's own return.
    if (byManager) {
        QPaintEvent paint(widget->rect());
        QCoreApplication::sendEvent(widget, &paint);
    } else {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 65, 0);
        QCoreApplication::sendEvent(widget, &release);
    }
    QVERIFY(watch.isNull());
    QCOMPARE(log.calls(), QStringList{callOut});
    QCOMPARE(messages.takeMessages(), QStringList{WidgetFacts::destroyedWhileStartedWarning});
}

QTEST_MAIN(LifetimeTest)
#include "tst_lifetime.moc"
