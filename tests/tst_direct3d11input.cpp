#include "support/CallLog.h"
#include "support/InputRecordingParent.h"
#include "support/PointerButtonRows.h"
#include "support/RecordingDoubles.h"
#include "support/ScreenAgent.h"
#include "support/SolidRenderer.h"

#include <DirectX11Widget.h>
#include <direct3d11/Direct3D11Manager.h>

#include <QtTest/qtest.h>

#include <memory>

// Real input on the first platform: xdotool moves the X pointer, clicks,
// turns the wheel and types over a widget that the Direct3D 11 manager
// renders, under Wine on Qt's windows platform. The input handler must see
// Qt's button values, widget-local positions, the wheel's delta and Windows
// virtual-key codes.
class Direct3D11InputTest : public QObject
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
    void keysArriveAsVirtualKeyCodes_data();
    void keysArriveAsVirtualKeyCodes();

private:
    bool pointTo(const QPoint &local);
    QStringList inputCalls() const { return m_log.calls().filter(QStringLiteral("input.")); }
    QString log() const { return m_log.calls().join(QLatin1Char(' ')); }

    CallLog m_log;
    Direct3D11Manager m_manager;
    SolidRenderer m_renderer{QColor(40, 160, 90)};
    std::unique_ptr<RecordingInputHandler> m_input;
    std::unique_ptr<InputRecordingParent> m_parent;
    DirectX11Widget *m_widget = nullptr;
};

void Direct3D11InputTest::initTestCase()
{
    SKIP_UNLESS_SCREEN_AGENT("sends X input");
}

void Direct3D11InputTest::init()
{
    m_log.clear();
    m_input.reset(new RecordingInputHandler(m_log));
    m_parent.reset(new InputRecordingParent(m_log));
    m_parent->setGeometry(100, 100, 400, 300);
    m_widget = new DirectX11Widget(m_parent.get());
    m_widget->setGeometry(40, 30, 300, 200);
    m_widget->SetD3D11Manager(&m_manager);
    m_widget->SetHandleMouseInterface(m_input.get());
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    m_widget->SetD3D11CallbackInterface(&m_renderer);
    m_widget->setContinuousUpdate(true);
    QTRY_VERIFY(m_manager.framesPresented() > 0);
    // Every test starts with the pointer outside the window.
    QVERIFY(ScreenAgent::xdotool({"mousemove", "5", "5"}));
    QTest::qWait(50);
    m_log.clear();
}

void Direct3D11InputTest::cleanup()
{
    m_widget->shutdown();
    m_parent.reset();
    m_widget = nullptr;
}

// Moves the X pointer over the widget's local point, by way of a point
// beside it (Qt drops a move to where it saw the pointer last, and the
// first move into a window may only activate it), and waits until the
// handler has seen the move there.
bool Direct3D11InputTest::pointTo(const QPoint &local)
{
    for (const QPoint &point : {local + QPoint(1, 1), local}) {
        const QPoint global = m_widget->mapToGlobal(point);
        if (!ScreenAgent::xdotool(
                {"mousemove", QString::number(global.x()), QString::number(global.y())}))
            return false;
    }
    const QString move = QStringLiteral("input.MouseMove(%1, %2)").arg(local.x()).arg(local.y());
    return QTest::qWaitFor([&] { return inputCalls().contains(move); }, 5000);
}

void Direct3D11InputTest::pointerMoveAndClicks_data()
{
    addPointerButtonRows();
}

void Direct3D11InputTest::pointerMoveAndClicks()
{
    QFETCH(QString, xButton);
    QFETCH(int, qtButton);
    QFETCH(QPoint, local);
    QVERIFY2(pointTo(local), qPrintable(log()));

    m_log.clear();
    QVERIFY(ScreenAgent::xdotool({"click", xButton}));
    const QString where = QStringLiteral("%1, %2, %3").arg(qtButton).arg(local.x()).arg(local.y());
    QTRY_COMPARE(inputCalls(), (QStringList{QStringLiteral("input.MousePress(%1)").arg(where),
                                            QStringLiteral("input.MouseRelease(%1)").arg(where)}));
    QVERIFY(!m_log.calls().contains(QStringLiteral("parent.mousePressEvent")));
}

void Direct3D11InputTest::doubleClick()
{
    QVERIFY2(pointTo(QPoint(150, 99)), qPrintable(log()));
    m_log.clear();
    QVERIFY(ScreenAgent::xdotool({"click", "--repeat", "2", "--delay", "60", "1"}));
    QTRY_COMPARE(inputCalls(),
                 (QStringList{"input.MousePress(1, 150, 99)", "input.MouseRelease(1, 150, 99)",
                              "input.MouseDoubleClick(1, 150, 99)",
                              "input.MouseRelease(1, 150, 99)"}));
}

void Direct3D11InputTest::wheelReachesHandlerAndParent()
{
    QVERIFY2(pointTo(QPoint(100, 101)), qPrintable(log()));
    m_log.clear();
    // X buttons 4 and 5 are the wheel's notches up and down.
    QVERIFY(ScreenAgent::xdotool({"click", "4"}));
    QTRY_COMPARE(m_log.calls(), (QStringList{"input.MouseWheel(120)", "parent.wheelEvent"}));
    m_log.clear();
    QVERIFY(ScreenAgent::xdotool({"click", "5"}));
    QTRY_COMPARE(m_log.calls(), (QStringList{"input.MouseWheel(-120)", "parent.wheelEvent"}));
}

void Direct3D11InputTest::keysArriveAsVirtualKeyCodes_data()
{
    // The keys xdotool presses, and their Windows virtual-key codes in the
    // order pressed; xdotool releases them in the same order.
    QTest::addColumn<QString>("xKeys");
    QTest::addColumn<QList<int>>("virtualKeys");
    QTest::newRow("a") << "a" << QList<int>{0x41}; // 'A'
    QTest::newRow("7") << "7" << QList<int>{0x37};
    QTest::newRow("shift+c") << "shift+c" << QList<int>{0x10, 0x43}; // VK_SHIFT, 'C'
    QTest::newRow("space") << "space" << QList<int>{0x20};           // VK_SPACE
    QTest::newRow("Return") << "Return" << QList<int>{0x0D};         // VK_RETURN
    QTest::newRow("Left") << "Left" << QList<int>{0x25};             // VK_LEFT
    QTest::newRow("F5") << "F5" << QList<int>{0x74};                 // VK_F5
    QTest::newRow("minus") << "minus" << QList<int>{0xBD};           // VK_OEM_MINUS
    QTest::newRow("keypad plus") << "KP_Add" << QList<int>{0x6B};    // VK_ADD
}

void Direct3D11InputTest::keysArriveAsVirtualKeyCodes()
{
    QFETCH(QString, xKeys);
    QFETCH(QList<int>, virtualKeys);
    // The widget keeps Qt's focus policy; the host gives it the focus. A
    // click makes the Wine window the X server's focus.
    QVERIFY2(pointTo(QPoint(100, 102)), qPrintable(log()));
    QVERIFY(ScreenAgent::xdotool({"click", "1"}));
    QVERIFY(QTest::qWaitForWindowActive(m_parent.get()));
    m_widget->setFocus();
    QTRY_VERIFY(m_widget->hasFocus());
    QTest::qWait(50);
    m_log.clear();

    QStringList expected;
    for (int key : virtualKeys)
        expected << QStringLiteral("input.KeyInput(%1, true, 0)").arg(key);
    for (int key : virtualKeys)
        expected << QStringLiteral("input.KeyInput(%1, false, 0)").arg(key);
    QVERIFY(ScreenAgent::xdotool({"key", xKeys}));
    QTRY_COMPARE(inputCalls(), expected);
    QVERIFY(!m_log.calls().contains(QStringLiteral("parent.keyPressEvent")));
}

QTEST_MAIN(Direct3D11InputTest)
#include "tst_direct3d11input.moc"
