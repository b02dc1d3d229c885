#include "support/CallLog.h"
#include "support/InputRecordingParent.h"
#include "support/Platform.h"
#include "support/PointerButtonRows.h"
#include "support/RecordingDoubles.h"

#include <DirectX11Widget.h>

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtTest/qtest.h>

#include <memory>

// Real input through the X server: xdotool moves the pointer, clicks, turns
// the wheel and types over a shown widget, and the input handler must see
// widget-local coordinates and Qt's button values.
class RealInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pointerMoveAndClicks_data();
    void pointerMoveAndClicks();
    void wheelReachesHandlerAndParent();
    void keyPressAndRelease();

private:
    void xdotool(const QStringList &arguments);
    QStringList inputCalls() const;

    CallLog m_log;
    std::unique_ptr<RecordingInputHandler> m_input;
    std::unique_ptr<InputRecordingParent> m_parent;
    DirectX11Widget *m_widget = nullptr;
};

void RealInputTest::initTestCase()
{
    SKIP_UNLESS_XCB();
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QFAIL("xdotool is not installed");
}

void RealInputTest::init()
{
    m_log.clear();
    m_input.reset(new RecordingInputHandler(m_log));
    m_parent.reset(new InputRecordingParent(m_log));
    m_parent->setGeometry(100, 100, 400, 300);
    m_widget = new DirectX11Widget(m_parent.get());
    m_widget->setGeometry(40, 30, 300, 200);
    m_widget->SetHandleMouseInterface(m_input.get());
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    // Start every test with the pointer outside the window.
    xdotool({"mousemove", "5", "5"});
    QTest::qWait(50);
    m_log.clear();
}

void RealInputTest::cleanup()
{
    m_parent.reset();
    m_widget = nullptr;
}

void RealInputTest::xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

QStringList RealInputTest::inputCalls() const
{
    return m_log.calls().filter(QStringLiteral("input."));
}

void RealInputTest::pointerMoveAndClicks_data()
{
    addPointerButtonRows();
}

void RealInputTest::pointerMoveAndClicks()
{
    QFETCH(QString, xButton);
    QFETCH(int, qtButton);
    QFETCH(QPoint, local);
    const QPoint global = m_widget->mapToGlobal(local);

    xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
    const QString move = QStringLiteral("input.MouseMove(%1, %2)").arg(local.x()).arg(local.y());
    QTRY_VERIFY2(inputCalls().contains(move), qPrintable(m_log.calls().join(QLatin1Char(' '))));

    m_log.clear();
    xdotool({"click", xButton});
    const QString where = QStringLiteral("%1, %2, %3").arg(qtButton).arg(local.x()).arg(local.y());
    const QStringList expected{QStringLiteral("input.MousePress(%1)").arg(where),
                               QStringLiteral("input.MouseRelease(%1)").arg(where)};
    QTRY_COMPARE(inputCalls(), expected);
    QVERIFY(!m_log.calls().contains(QStringLiteral("parent.mousePressEvent")));
}

void RealInputTest::wheelReachesHandlerAndParent()
{
    const QPoint global = m_widget->mapToGlobal(QPoint(100, 101));
    xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
    QTRY_VERIFY(!inputCalls().isEmpty());
    m_log.clear();

    // X buttons 4 and 5 are the wheel's notches up and down.
    xdotool({"click", "4"});
    QTRY_COMPARE(m_log.calls(), (QStringList{"input.MouseWheel(120)", "parent.wheelEvent"}));
    m_log.clear();
    xdotool({"click", "5"});
    QTRY_COMPARE(m_log.calls(), (QStringList{"input.MouseWheel(-120)", "parent.wheelEvent"}));
}

void RealInputTest::keyPressAndRelease()
{
    const QPoint global = m_widget->mapToGlobal(QPoint(100, 102));
    xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
    xdotool({"windowfocus", "--sync", QString::number(m_parent->winId())});
    QVERIFY(QTest::qWaitForWindowActive(m_parent.get()));
    // The widget keeps Qt's focus policy; the host gives it the focus.
    m_widget->setFocus();
    QTRY_VERIFY(m_widget->hasFocus());
    m_log.clear();

    xdotool({"key", "a"});
    // On X11 the native virtual key is the key symbol: XK_a is 0x61.
    QTRY_COMPARE(inputCalls(),
                 (QStringList{"input.KeyInput(97, true, 0)", "input.KeyInput(97, false, 0)"}));
    QVERIFY(!m_log.calls().contains(QStringLiteral("parent.keyPressEvent")));
}

QTEST_MAIN(RealInputTest)
#include "tst_realinput.moc"
