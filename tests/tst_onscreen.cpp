#include "support/MessageRecorder.h"
#include "support/Platform.h"
#include "support/ScreenImage.h"
#include "support/SolidRenderer.h"
#include "support/WidgetPicture.h"

#include <DirectX11Widget.h>
#include <cpu/CpuFrameManager.h>

#include <QtGui/qguiapplication.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtTest/qtest.h>

// What only X11 has, on Qt's xcb platform under an Xvfb with two X screens:
// a window moved to the other screen, one that is not part of the same
// virtual desktop, is a new native window there, and the frames follow it.
// The scenarios every platform shares are tst_screen's.
class OnScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void movedToAnotherScreenShowsTheFrame();
    void picturesOnAnotherScreenShowTheFrame();

private:
    QScreen *secondScreen();
    void moveToSecondScreen(DirectX11Widget *widget);
};

using ScreenImage::describe;
using ScreenImage::isFilledWith;

namespace {
QImage shotOf(const QWidget *widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return widget->screen()
        ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
        .toImage();
}
} // namespace

void OnScreenTest::initTestCase()
{
    SKIP_UNLESS_XCB();
}

// The second X screen, or null when the X server has none (then the
// function skips).
QScreen *OnScreenTest::secondScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->virtualSiblings().contains(screens[1]))
        return nullptr;
    return screens[1];
}

// Qt hides a window that it recreates on another screen, without marking
// it hidden; Qt 6 then shows it again only after an explicit hide().
void OnScreenTest::moveToSecondScreen(DirectX11Widget *widget)
{
    widget->windowHandle()->setScreen(secondScreen());
    widget->hide();
    widget->show();
}

void OnScreenTest::movedToAnotherScreenShowsTheFrame()
{
    if (!secondScreen())
        QSKIP("needs a second X screen, as CTest's run of it has (XVFB_SCREENS=2)");
    const QList<QScreen *> screens = QGuiApplication::screens();
    MessageRecorder messages;
    CpuFrameManager manager;
    SolidRenderer renderer(QColor(200, 30, 160));
    {
        DirectX11Widget widget;
        widget.setGeometry(100, 100, 320, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.SetD3D11Manager(&manager);
        widget.SetD3D11CallbackInterface(&renderer);
        QTRY_VERIFY2(isFilledWith(shotOf(&widget), QColor(200, 30, 160)),
                     qPrintable(describe(shotOf(&widget))));
        const WId oldWindow = widget.winId();

        moveToSecondScreen(&widget);
        QVERIFY(widget.winId() != oldWindow);
        QCOMPARE(widget.screen(), screens[1]);
        // New frames, in a new colour so that pixels left over from the old
        // window cannot pass, reach the new window, and the manager has let
        // go of the old one.
        renderer.setColour(QColor(40, 180, 90));
        widget.update();
        QTRY_VERIFY2(isFilledWith(shotOf(&widget), QColor(40, 180, 90)),
                     qPrintable(describe(shotOf(&widget))));
        QVERIFY(manager.isAttached(widget.winId()));
        QVERIFY(!manager.isAttached(oldWindow));
        widget.shutdown();
    }
    const QStringList recorded = messages.takeMessages();
    QVERIFY2(recorded.isEmpty(), qPrintable(recorded.join(QLatin1Char('\n'))));
}

// A window of the application on the first X screen, at the coordinates
// where the view lies on the second, covers nothing of the view: pictures
// of it show its frame. Each X screen has coordinates of its own.
void OnScreenTest::picturesOnAnotherScreenShowTheFrame()
{
    if (!secondScreen())
        QSKIP("needs a second X screen, as CTest's run of it has (XVFB_SCREENS=2)");
    MessageRecorder messages;
    CpuFrameManager manager;
    const QColor frame(200, 30, 160);
    SolidRenderer renderer(frame);
    {
        QWidget onTheFirstScreen;
        onTheFirstScreen.setGeometry(100, 100, 320, 200);
        onTheFirstScreen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onTheFirstScreen));
        DirectX11Widget widget;
        widget.setGeometry(100, 100, 320, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        moveToSecondScreen(&widget);
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.move(onTheFirstScreen.pos());
        QTRY_COMPARE(widget.frameGeometry(), onTheFirstScreen.frameGeometry());
        widget.SetD3D11Manager(&manager);
        widget.SetD3D11CallbackInterface(&renderer);
        QTRY_VERIFY2(isFilledWith(shotOf(&widget), frame), qPrintable(describe(shotOf(&widget))));

        for (const auto &kind : WidgetPicture::kinds()) {
            const QImage picture = WidgetPicture::take(&widget, kind.second);
            QVERIFY2(isFilledWith(picture, frame),
                     qPrintable(QString::fromLatin1(kind.first) + QStringLiteral(": ")
                                + describe(picture)));
        }
        widget.shutdown();
    }
    const QStringList recorded = messages.takeMessages();
    QVERIFY2(recorded.isEmpty(), qPrintable(recorded.join(QLatin1Char('\n'))));
}

QTEST_MAIN(OnScreenTest)
#include "tst_onscreen.moc"
