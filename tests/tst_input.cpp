/*
 * Delivers hand-made Qt events to a DirectX11Widget and compares what comes of them as exact
 * strings in exact order. The input handler, the parent widget and a connection to keyReleased
 * write into one CallLog, so a single list shows the values forwarded, their order and whether an
 * event travelled on. The widget keeps mouse and key events to itself, with or without a handler,
 * while wheel events go on to the parent as well. Delivery is synchronous, so the tests compare at
 * once and never poll. init() clears the log after the window is shown, so each test starts from
 * an empty list.
 */
#include "support/CallLog.h"
#include "support/InputRecordingParent.h"
#include "support/RecordingDoubles.h"

#include <DirectX11Widget.h>

#include <QtGui/qevent.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Test data columns hold their values as metatypes, which Qt 5 must be told about for these enums;
// Qt 6 works them out by itself.
Q_DECLARE_METATYPE(QEvent::Type)
Q_DECLARE_METATYPE(Qt::MouseButton)
#endif
Q_DECLARE_METATYPE(QKeyEvent *)

// Input forwarding: which call each event makes on the input handler, with
// which values, and which events travel on to the parent widget.
class InputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mouseButtons_data();
    void mouseButtons();
    void mouseMoves_data();
    void mouseMoves();
    void wheel_data();
    void wheel();
    void keys_data();
    void keys();
    void keyReleasedCarriesTheDeliveredEvent_data();
    void keyReleasedCarriesTheDeliveredEvent();
    void forwardingIgnoresRenderingState();
    void nothingIsForwardedAfterUnbinding();

private:
    // Delivers an event the way the window system's input arrives: marked
    // spontaneous, through QApplication, so that Qt propagates it to the
    // parent exactly as it would propagate real input.
    void deliver(QEvent *event);

    CallLog m_log;
    // Declared before m_parent and therefore destroyed after it: the widget, a child of m_parent,
    // is bound to this handler by a plain pointer.
    std::unique_ptr<RecordingInputHandler> m_input;
    std::unique_ptr<InputRecordingParent> m_parent;
    // Owned by m_parent through Qt's parent and child relation, so it is never deleted directly,
    // only set to null once the parent is gone.
    DirectX11Widget *m_widget = nullptr;
};

namespace {
// Both positions are fixed at (20, 20), since the log entries for the wheel carry no position. The
// pixel delta stays null, so the angle delta is the only source of the forwarded value.
QWheelEvent wheelEventWith(const QPoint &angleDelta)
{
    return QWheelEvent(QPointF(20, 20), QPointF(20, 20), QPoint(), angleDelta, Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}
} // namespace

void InputTest::initTestCase()
{
    // QSignalSpy stores signal arguments by their metatype, so the pointer type is registered
    // before a spy on keyReleased is made.
    qRegisterMetaType<QKeyEvent *>();
}

void InputTest::init()
{
    m_log.clear();
    m_input.reset(new RecordingInputHandler(m_log));
    m_parent.reset(new InputRecordingParent(m_log));
    m_parent->resize(400, 300);
    m_widget = new DirectX11Widget(m_parent.get());
    // The widget is 200 by 150, which makes (199, 149) its last pixel; the data rows use that
    // corner and (0, 0) as the limits.
    m_widget->setGeometry(50, 50, 200, 150);
    m_widget->SetHandleMouseInterface(m_input.get());
    // The signal goes into the same log as the handler's calls, so the comparisons also fix the
    // order of the two: KeyInput first, then keyReleased.
    connect(m_widget, &DirectX11Widget::keyReleased, this,
            [this] { m_log.record(QStringLiteral("keyReleased")); });
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    // Showing the window can itself cause events, which must not count towards a test.
    m_log.clear();
}

void InputTest::cleanup()
{
    m_parent.reset();
    m_widget = nullptr;
}

void InputTest::deliver(QEvent *event)
{
    QSpontaneKeyEvent::setSpontaneous(event);
    // notify() is called directly because sendEvent() would clear the spontaneous mark set above,
    // and Qt would then not pass a wheel event on to the parent.
    qApp->notify(m_widget, event);
}

// The first number expected is Qt's own button value: 1 for left, 2 for right, 4 for middle and 8
// for back. The position is local to the widget, not global.
void InputTest::mouseButtons_data()
{
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("expected");

    QTest::newRow("press left") << QEvent::MouseButtonPress << Qt::LeftButton << QPoint(10, 20)
                                << "input.MousePress(1, 10, 20)";
    QTest::newRow("release left") << QEvent::MouseButtonRelease << Qt::LeftButton << QPoint(10, 20)
                                  << "input.MouseRelease(1, 10, 20)";
    QTest::newRow("double click right") << QEvent::MouseButtonDblClick << Qt::RightButton
                                        << QPoint(30, 40) << "input.MouseDoubleClick(2, 30, 40)";
    QTest::newRow("press right") << QEvent::MouseButtonPress << Qt::RightButton << QPoint(0, 0)
                                 << "input.MousePress(2, 0, 0)";
    QTest::newRow("release right") << QEvent::MouseButtonRelease << Qt::RightButton
                                   << QPoint(199, 149) << "input.MouseRelease(2, 199, 149)";
    QTest::newRow("press middle") << QEvent::MouseButtonPress << Qt::MiddleButton << QPoint(5, 7)
                                  << "input.MousePress(4, 5, 7)";
    QTest::newRow("release middle") << QEvent::MouseButtonRelease << Qt::MiddleButton
                                    << QPoint(5, 7) << "input.MouseRelease(4, 5, 7)";
    QTest::newRow("double click left") << QEvent::MouseButtonDblClick << Qt::LeftButton
                                       << QPoint(64, 32) << "input.MouseDoubleClick(1, 64, 32)";
    QTest::newRow("double click middle") << QEvent::MouseButtonDblClick << Qt::MiddleButton
                                         << QPoint(1, 2) << "input.MouseDoubleClick(4, 1, 2)";
    QTest::newRow("press back button") << QEvent::MouseButtonPress << Qt::BackButton << QPoint(3, 4)
                                       << "input.MousePress(8, 3, 4)";
}

void InputTest::mouseButtons()
{
    QFETCH(QEvent::Type, type);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, position);
    QFETCH(QString, expected);

    // The held buttons describe the state after the event, as Qt reports them: a press or double
    // click includes its own button, a release of the only button leaves none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, position, m_widget->mapToGlobal(position), button, held, Qt::NoModifier);
    deliver(&event);
    // Accepted events stop at the widget: the parent sees none of them.
    QCOMPARE(m_log.calls(), QStringList{expected});
    QVERIFY(event.isAccepted());
}

// The same kind of call is expected whatever is held: MouseMove carries the position alone, so a
// drag and a plain move look alike to the handler.
void InputTest::mouseMoves_data()
{
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no button held")
        << Qt::MouseButtons() << QPoint(15, 25) << "input.MouseMove(15, 25)";
    QTest::newRow("left held") << Qt::MouseButtons(Qt::LeftButton) << QPoint(100, 3)
                               << "input.MouseMove(100, 3)";
    QTest::newRow("left and right held")
        << (Qt::LeftButton | Qt::RightButton) << QPoint(0, 149) << "input.MouseMove(0, 149)";
}

void InputTest::mouseMoves()
{
    QFETCH(Qt::MouseButtons, held);
    QFETCH(QPoint, position);
    QFETCH(QString, expected);

    // Without mouse tracking Qt drops moves made while no button is held, and the first row would
    // log nothing.
    QVERIFY(m_widget->hasMouseTracking());
    QMouseEvent event(QEvent::MouseMove, position, m_widget->mapToGlobal(position), Qt::NoButton,
                      held, Qt::NoModifier);
    deliver(&event);
    QCOMPARE(m_log.calls(), QStringList{expected});
}

// The handler takes one number, so two axes become one: the axis with the larger absolute value
// wins and keeps its sign. (30, -60) gives -60 and (-90, 60) gives -90. Nothing is rounded to
// whole notches of 120, so a delta of 15 arrives as 15.
void InputTest::wheel_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<int>("expectedDelta");

    QTest::newRow("one notch up") << true << QPoint(0, 120) << 120;
    QTest::newRow("two notches down") << true << QPoint(0, -240) << -240;
    QTest::newRow("horizontal") << true << QPoint(120, 0) << 120;
    QTest::newRow("mostly vertical") << true << QPoint(30, -60) << -60;
    QTest::newRow("mostly horizontal") << true << QPoint(-90, 60) << -90;
    QTest::newRow("diagonal takes vertical") << true << QPoint(50, 50) << 50;
    QTest::newRow("fine-grained") << true << QPoint(0, 15) << 15;
    // With no handler bound the delta is not forwarded; the 120 here serves only the comparison
    // with Qt 5's own value.
    QTest::newRow("no handler") << false << QPoint(0, 120) << 120;
}

void InputTest::wheel()
{
    QFETCH(bool, bound);
    QFETCH(QPoint, angleDelta);
    QFETCH(int, expectedDelta);

    QWheelEvent event = wheelEventWith(angleDelta);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // The value is Qt 5's own QWheelEvent::delta().
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QCOMPARE(event.delta(), expectedDelta);
    QT_WARNING_POP
#endif

    if (!bound)
        m_widget->SetHandleMouseInterface(nullptr);
    deliver(&event);

    QStringList expected;
    if (bound)
        expected << QStringLiteral("input.MouseWheel(%1)").arg(expectedDelta);
    // The parent's entry is expected in both cases and after the handler's: the widget forwards
    // the wheel and still leaves the event ignored, so Qt offers it to the parent.
    expected << QStringLiteral("parent.wheelEvent");
    // takeCalls() also empties the log, so the count at the end covers only the second event.
    QCOMPARE(m_log.takeCalls(), expected);

    // Sent directly, the event stays with the widget, which ignores it.
    QWheelEvent sent = wheelEventWith(angleDelta);
    // The event starts out accepted, so finding it ignored afterwards is the widget's doing.
    QVERIFY(sent.isAccepted());
    QCoreApplication::sendEvent(m_widget, &sent);
    QVERIFY(!sent.isAccepted());
    // The one entry is the handler's own call: an event that is not spontaneous is not passed on,
    // so the parent logs nothing.
    QCOMPARE(m_log.calls().size(), bound ? 1 : 0);
}

// KeyInput gets the native virtual key, not Qt's key value: Qt::Key_Left arrives as 0x25, which is
// 37. Its last argument is 0 in all rows, also with Ctrl held or on auto-repeat. Releases
// additionally emit keyReleased, the auto-repeated one included.
void InputTest::keys_data()
{
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("press A") << QEvent::KeyPress << int(Qt::Key_A) << Qt::KeyboardModifiers()
                             << quint32(0x41) << false
                             << QStringList{"input.KeyInput(65, true, 0)"};
    QTest::newRow("release A") << QEvent::KeyRelease << int(Qt::Key_A) << Qt::KeyboardModifiers()
                               << quint32(0x41) << false
                               << QStringList{"input.KeyInput(65, false, 0)", "keyReleased"};
    QTest::newRow("press with Ctrl")
        << QEvent::KeyPress << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ControlModifier)
        << quint32(0x53) << false << QStringList{"input.KeyInput(83, true, 0)"};
    QTest::newRow("auto-repeated press")
        << QEvent::KeyPress << int(Qt::Key_Left) << Qt::KeyboardModifiers() << quint32(0x25) << true
        << QStringList{"input.KeyInput(37, true, 0)"};
    QTest::newRow("auto-repeated release")
        << QEvent::KeyRelease << int(Qt::Key_Left) << Qt::KeyboardModifiers() << quint32(0x25)
        << true << QStringList{"input.KeyInput(37, false, 0)", "keyReleased"};
    // The code must stay an unsigned 32-bit value on its way: as a signed int, 0xFFFFFFFF would be
    // logged as -1.
    QTest::newRow("largest virtual key")
        << QEvent::KeyPress << int(Qt::Key_unknown) << Qt::KeyboardModifiers()
        << quint32(0xFFFFFFFF) << false << QStringList{"input.KeyInput(4294967295, true, 0)"};
    QTest::newRow("escape release")
        << QEvent::KeyRelease << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << quint32(0x1B)
        << false << QStringList{"input.KeyInput(27, false, 0)", "keyReleased"};
}

void InputTest::keys()
{
    QFETCH(QEvent::Type, type);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, virtualKey);
    QFETCH(bool, autoRepeat);
    QFETCH(QStringList, expected);

    // The two zeros around the virtual key are the native scan code and the native modifiers.
    QKeyEvent event(type, key, modifiers, 0, virtualKey, 0, QString(), autoRepeat);
    deliver(&event);
    // Accepted key events do not reach the parent.
    QCOMPARE(m_log.calls(), expected);
}

void InputTest::keyReleasedCarriesTheDeliveredEvent_data()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("with a handler") << true;
    QTest::newRow("without a handler") << false;
}

void InputTest::keyReleasedCarriesTheDeliveredEvent()
{
    QFETCH(bool, bound);
    if (!bound)
        m_widget->SetHandleMouseInterface(nullptr);
    QSignalSpy released(m_widget, &DirectX11Widget::keyReleased);

    QKeyEvent event(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, 0, 0x42, 0);
    deliver(&event);

    QCOMPARE(released.count(), 1);
    // Compares addresses: the signal hands out the delivered event itself, not a copy. The event
    // lives on this stack, so the spy's pointer is still valid here; a receiver elsewhere must not
    // keep it beyond delivery.
    QCOMPARE(released.first().first().value<QKeyEvent *>(), &event);
    QCOMPARE(m_log.calls(), bound ? (QStringList{"input.KeyInput(66, false, 0)", "keyReleased"})
                                  : QStringList{"keyReleased"});
}

// Input and rendering are bound separately: shutdown() ends the rendering, while the handler given
// to SetHandleMouseInterface() stays bound and still gets the key press that follows.
void InputTest::forwardingIgnoresRenderingState()
{
    RecordingManager manager(m_log);
    RecordingRenderer renderer(m_log, QStringLiteral("A"));
    m_widget->SetD3D11Manager(&manager);
    m_widget->SetD3D11CallbackInterface(&renderer);
    m_log.clear();

    QMouseEvent press(QEvent::MouseButtonPress, QPoint(1, 2), m_widget->mapToGlobal(QPoint(1, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    deliver(&press);
    m_widget->shutdown();
    // Drops what the press and shutdown() have logged, so the comparison below sees the key press
    // alone.
    m_log.clear();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, 0, 0x43, 0);
    deliver(&key);
    QCOMPARE(m_log.calls(), QStringList{"input.KeyInput(67, true, 0)"});
}

// Sends seven events to a widget whose handler was taken away. Two leave a trace: the wheel event,
// which the parent receives, and the key release, whose signal does not depend on a handler. The
// others still stop at the widget, or the parent would have logged them.
void InputTest::nothingIsForwardedAfterUnbinding()
{
    m_widget->SetHandleMouseInterface(nullptr);
    const QPoint at(10, 10);
    const QPoint global = m_widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QMouseEvent dblClick(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QWheelEvent wheel = wheelEventWith(QPoint(0, 120));
    QKeyEvent keyPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 0x41, 0);
    QKeyEvent keyRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 0x41, 0);
    // The list's type is spelled out because the events are of different classes, from which no
    // common pointer type could be deduced. Their order here is the order of the expected entries.
    for (QEvent *event : std::initializer_list<QEvent *>{&press, &release, &dblClick, &move, &wheel,
                                                         &keyPress, &keyRelease})
        deliver(event);

    QCOMPARE(m_log.calls(), (QStringList{"parent.wheelEvent", "keyReleased"}));
}

QTEST_MAIN(InputTest)
#include "tst_input.moc"
