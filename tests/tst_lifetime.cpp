#include "support/CallLog.h"
#include "support/EventLoop.h"
#include "support/RecordingDoubles.h"

#include <DirectX11Widget.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtTest/qtest.h>

#include <memory>

// Destroying the widget in each state it can be in: destruction calls none of
// the host's objects, and nothing reaches them afterwards, not even from the
// update timer. A host's object that destroys the widget inside a call the
// widget makes to it leaves the widget touching nothing of itself afterwards.
class LifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void destruction_data();
    void destruction();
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
    QPointer<QTimer> timer = widget->findChild<QTimer *>();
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

    runEventLoopFor(30);
    QCOMPARE(log.calls(), QStringList());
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
}

QTEST_MAIN(LifetimeTest)
#include "tst_lifetime.moc"
