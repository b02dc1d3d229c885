#include "support/CallLog.h"
#include "support/InputAgent.h"
#include "support/InputRecordingParent.h"
#include "support/RecordingDoubles.h"
#include "support/ScreenFixture.h"
#include "support/SolidRenderer.h"

#include <DirectX11Widget.h>
#include <common/StandInManagerBase.h>

#include <QtGui/qcursor.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

#include <memory>

// Real input through the window system: the platform's input agent moves
// the pointer, clicks, turns the wheel and types over a widget that the
// platform's stand-in manager renders, inside a parent window; on Qt's xcb
// platform under Xvfb, and in the Windows build on Qt's windows platform
// under Wine with Direct3D 11 frames. The input handler must see Qt's
// button values, widget-local positions, the wheel's delta and the
// platform's native key codes; the parent, only what the widget lets travel
// on.
class RealInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pointerMoveAndClicks_data();
    void pointerMoveAndClicks();
    void doubleClick();
    void wheelReachesHandlerAndParent();
    void keysArriveAsNativeKeyCodes_data();
    void keysArriveAsNativeKeyCodes();

private:
    bool pointTo(const QPoint &local);
    QStringList inputCalls() const { return m_log.calls().filter(QStringLiteral("input.")); }
    QString log() const { return m_log.calls().join(QLatin1Char(' ')); }

    CallLog m_log;
    ScreenFixture m_screen;
    InputAgent m_agent;
    SolidRenderer m_renderer{QColor(40, 160, 90)};
    std::unique_ptr<RecordingInputHandler> m_input;
    std::unique_ptr<InputRecordingParent> m_parent;
    DirectX11Widget *m_widget = nullptr;
};

void RealInputTest::initTestCase()
{
    const QString unavailability = InputAgent::unavailability();
    if (!unavailability.isEmpty())
        QSKIP(qPrintable(unavailability));
    const QString fault = InputAgent::fault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void RealInputTest::init()
{
    m_log.clear();
    m_input.reset(new RecordingInputHandler(m_log));
    m_parent.reset(new InputRecordingParent(m_log));
    m_parent->setGeometry(100, 100, 400, 300);
    m_widget = new DirectX11Widget(m_parent.get());
    m_widget->setGeometry(40, 30, 300, 200);
    m_widget->SetD3D11Manager(&m_screen.manager());
    m_widget->SetHandleMouseInterface(m_input.get());
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    m_widget->SetD3D11CallbackInterface(&m_renderer);
    m_widget->setContinuousUpdate(true);
    QTRY_VERIFY(m_screen.manager().framesPresented() > 0);
    // Every test starts with the pointer outside the window, once the
    // window system has it there.
    const QPoint outside(5, 5);
    QVERIFY(m_agent.movePointer(outside));
    QTRY_COMPARE(QCursor::pos(), outside);
    m_log.clear();
}

void RealInputTest::cleanup()
{
    m_widget->shutdown();
    m_parent.reset();
    m_widget = nullptr;
}

// Moves the pointer over the widget's local point and waits until the handler
// has seen the move there. It comes by way of two points beside it, inside
// the widget: the first move into a window may only enter or activate it,
// and Qt merges moves that queue up and drops one to where it saw the
// pointer last (an earlier test's point, maybe), so the move before the last
// waits to be seen too.
bool RealInputTest::pointTo(const QPoint &local)
{
    const QPoint middle = m_widget->rect().center();
    const auto inwards = [&middle](const QPoint &point) {
        return point + QPoint(point.x() < middle.x() ? 1 : -1, point.y() < middle.y() ? 1 : -1);
    };
    if (!m_agent.movePointer(m_widget->mapToGlobal(inwards(inwards(local)))))
        return false;
    for (const QPoint &point : {inwards(local), local}) {
        const QString move = QStringLiteral("input.MouseMove(%1, %2)").arg(point.x()).arg(point.y());
        if (!m_agent.movePointer(m_widget->mapToGlobal(point))
            || !QTest::qWaitFor([&] { return inputCalls().contains(move); }, 5000))
            return false;
    }
    return true;
}

void RealInputTest::pointerMoveAndClicks_data()
{
    // The X button, the Qt button value the input handler must get, and the
    // widget-local point clicked. Each row has its own point, since Qt drops
    // a move to the position it saw last.
    QTest::addColumn<int>("xButton");
    QTest::addColumn<int>("qtButton");
    QTest::addColumn<QPoint>("local");
    QTest::newRow("left") << 1 << 1 << QPoint(57, 81);
    QTest::newRow("middle") << 2 << 4 << QPoint(12, 190);
    QTest::newRow("right") << 3 << 2 << QPoint(299, 0);
}

void RealInputTest::pointerMoveAndClicks()
{
    QFETCH(int, xButton);
    QFETCH(int, qtButton);
    QFETCH(QPoint, local);
    QVERIFY2(pointTo(local), qPrintable(log()));

    m_log.clear();
    QVERIFY(m_agent.click(xButton));
    const QString where = QStringLiteral("%1, %2, %3").arg(qtButton).arg(local.x()).arg(local.y());
    QTRY_COMPARE(inputCalls(), (QStringList{QStringLiteral("input.MousePress(%1)").arg(where),
                                            QStringLiteral("input.MouseRelease(%1)").arg(where)}));
    QVERIFY(!m_log.calls().contains(QStringLiteral("parent.mousePressEvent")));
}

void RealInputTest::doubleClick()
{
    QVERIFY2(pointTo(QPoint(150, 99)), qPrintable(log()));
    m_log.clear();
    QVERIFY(m_agent.click(1, 2));
    QTRY_COMPARE(inputCalls(),
                 (QStringList{"input.MousePress(1, 150, 99)", "input.MouseRelease(1, 150, 99)",
                              "input.MouseDoubleClick(1, 150, 99)",
                              "input.MouseRelease(1, 150, 99)"}));
}

void RealInputTest::wheelReachesHandlerAndParent()
{
    QVERIFY2(pointTo(QPoint(100, 101)), qPrintable(log()));
    m_log.clear();
    QVERIFY(m_agent.click(4));
    QTRY_COMPARE(m_log.calls(), (QStringList{"input.MouseWheel(120)", "parent.wheelEvent"}));
    m_log.clear();
    QVERIFY(m_agent.click(5));
    QTRY_COMPARE(m_log.calls(), (QStringList{"input.MouseWheel(-120)", "parent.wheelEvent"}));
}

void RealInputTest::keysArriveAsNativeKeyCodes_data()
{
    // The keys typed (pressed in this order, then released in the same
    // order), and the native virtual keys that the handler gets for them:
    // Windows' virtual-key codes, the same when pressed and released; X11's
    // key symbols, which Qt's xcb platform reads with the modifiers held at
    // the time, so that c released after Shift is c again.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("windowsKeys");
    QTest::addColumn<QList<int>>("x11Presses");
    QTest::addColumn<QList<int>>("x11Releases");
    using Keys = QList<int>;
    // 'A', XK_a
    QTest::newRow("a") << "a" << Keys{0x41} << Keys{0x61} << Keys{0x61};
    QTest::newRow("7") << "7" << Keys{0x37} << Keys{0x37} << Keys{0x37};
    // VK_SHIFT and 'C'; XK_Shift_L and XK_C, then XK_Shift_L and XK_c
    QTest::newRow("shift+c") << "shift+c" << Keys{0x10, 0x43} << Keys{0xffe1, 0x43}
                             << Keys{0xffe1, 0x63};
    // VK_SPACE, XK_space
    QTest::newRow("space") << "space" << Keys{0x20} << Keys{0x20} << Keys{0x20};
    // VK_RETURN, XK_Return
    QTest::newRow("Return") << "Return" << Keys{0x0D} << Keys{0xff0d} << Keys{0xff0d};
    // VK_LEFT, XK_Left
    QTest::newRow("Left") << "Left" << Keys{0x25} << Keys{0xff51} << Keys{0xff51};
    // VK_F5, XK_F5
    QTest::newRow("F5") << "F5" << Keys{0x74} << Keys{0xffc2} << Keys{0xffc2};
    // VK_OEM_MINUS, XK_minus
    QTest::newRow("minus") << "minus" << Keys{0xBD} << Keys{0x2d} << Keys{0x2d};
    // VK_ADD, XK_KP_Add
    QTest::newRow("keypad plus") << "KP_Add" << Keys{0x6B} << Keys{0xffab} << Keys{0xffab};
}

void RealInputTest::keysArriveAsNativeKeyCodes()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, windowsKeys);
    QFETCH(QList<int>, x11Presses);
    QFETCH(QList<int>, x11Releases);
    const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    // The widget keeps Qt's focus policy; the host gives it the focus.
    QVERIFY2(pointTo(QPoint(100, 102)), qPrintable(log()));
    QVERIFY(m_agent.focus(m_parent.get()));
    QVERIFY(QTest::qWaitForWindowActive(m_parent.get()));
    m_widget->setFocus();
    QTRY_VERIFY(m_widget->hasFocus());
    // Under Wine the focus comes with a click. Input arrives in the order
    // it was sent: once a move sent after the click has reached the
    // handler, so has the click.
    QVERIFY2(pointTo(QPoint(104, 106)), qPrintable(log()));
    m_log.clear();

    QStringList expected;
    for (int key : windows ? windowsKeys : x11Presses)
        expected << QStringLiteral("input.KeyInput(%1, true, 0)").arg(key);
    for (int key : windows ? windowsKeys : x11Releases)
        expected << QStringLiteral("input.KeyInput(%1, false, 0)").arg(key);
    QVERIFY(m_agent.pressKeys(keys));
    QTRY_COMPARE(inputCalls(), expected);
    QVERIFY(!m_log.calls().contains(QStringLiteral("parent.keyPressEvent")));
}

QTEST_MAIN(RealInputTest)
#include "tst_realinput.moc"
