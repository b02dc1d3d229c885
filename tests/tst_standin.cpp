/*
 * Drives CpuFrameManager directly with made-up window ids and then through a real DirectX11Widget,
 * and the animated renderers and the input handler without any manager. A window must be attached
 * and then given a renderer before it has a view id. The input handler and the renderer meet only
 * in the shared SceneControls: input changes it, and the next frame shows the change.
 */
#include "support/EventLoop.h"
#include "support/SolidRenderer.h"

#include <cpu/CpuFrameManager.h>
#include <scene/AnimatedRenderer.h>
#include <scene/SceneInputHandler.h>

#include <DirectX11Widget.h>

#include <QtTest/qtest.h>

// The stand-in rendering library on Qt's offscreen platform: what the widget
// relies on from a manager, and frames kept in memory at the window's size.
class StandInTest : public QObject
{
    Q_OBJECT

private slots:
    void managerKeepsWindowsAndViewIds();
    void harmlessCalls();
    void renderKeepsTheFrameAtTheWindowSize();
    void renderersReleaseTheirViews();
    void inputChangesTheScene();
};

void StandInTest::managerKeepsWindowsAndViewIds()
{
    CpuFrameManager manager;
    SolidRenderer renderer(Qt::darkCyan);
    QCOMPARE(manager.LookupViewId(42), -1);

    manager.AttachWindow(42);
    QVERIFY(manager.isAttached(42));
    QCOMPARE(manager.LookupViewId(42), -1);
    // Passing -1 leaves the choice of view id to the manager: the lookup gives -1 before this call
    // and at least 0 after it.
    manager.SetWindowRenderer(42, &renderer, -1);
    const qint32 first = manager.LookupViewId(42);
    QVERIFY(first >= 0);

    manager.AttachWindow(43);
    manager.SetWindowRenderer(43, &renderer, -1);
    QVERIFY(manager.LookupViewId(43) >= 0);
    // Both windows share one renderer, which could not tell their views apart if the ids were
    // equal.
    QVERIFY(manager.LookupViewId(43) != first);

    manager.SetWindowRenderer(42, nullptr, -1);
    QCOMPARE(manager.LookupViewId(42), -1);
    manager.DetachWindow(43);
    QVERIFY(!manager.isAttached(43));
    QCOMPARE(manager.LookupViewId(43), -1);
}

void StandInTest::harmlessCalls()
{
    CpuFrameManager manager;
    SolidRenderer renderer(Qt::darkCyan);
    manager.DetachWindow(7); // never attached
    manager.DetachWindow(0);
    manager.AttachWindow(0);
    QVERIFY(!manager.isAttached(0));
    manager.SetWindowRenderer(8, &renderer, -1); // not attached
    QCOMPARE(manager.LookupViewId(8), -1);
    manager.RenderWindow(8);
    manager.AttachWindow(9);
    manager.RenderWindow(9); // no renderer yet
    // One counter covers both RenderWindow calls above, so a frame presented for either window
    // fails here.
    QCOMPARE(manager.framesPresented(), quint64(0));
}

void StandInTest::renderKeepsTheFrameAtTheWindowSize()
{
    CpuFrameManager manager;
    SolidRenderer renderer(Qt::darkCyan);
    DirectX11Widget widget;
    widget.resize(123, 77);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.SetD3D11Manager(&manager);
    widget.SetD3D11CallbackInterface(&renderer);
    QVERIFY(!manager.presenter().presentsToScreen());

    // The first paint after the panel switches to painting on screen; the
    // one it asks for renders.
    widget.repaint();
    deliverPostedEvents();
    const QImage frame = manager.presenter().lastFrame(widget.winId());
    // Frames are in device pixels: at a ratio of 2 the 123 x 77 widget gives 246 x 154.
    QCOMPARE(frame.size(), QSize(123, 77) * widget.devicePixelRatioF());
    QCOMPARE(frame.pixelColor(5, 5), QColor(Qt::darkCyan));
    QVERIFY(manager.framesPresented() >= 1);

    widget.shutdown();
    QVERIFY(manager.presenter().lastFrame(widget.winId()).isNull());
}

void StandInTest::renderersReleaseTheirViews()
{
    SceneControls controls;
    PlasmaRenderer plasma(controls);
    OrbitRenderer orbits(controls);
    for (AnimatedRenderer *renderer :
         {static_cast<AnimatedRenderer *>(&plasma), static_cast<AnimatedRenderer *>(&orbits)}) {
        const QImage a = renderer->renderFrame(1, QSize(64, 48));
        renderer->renderFrame(2, QSize(64, 48));
        QCOMPARE(a.size(), QSize(64, 48));
        QCOMPARE(renderer->viewCount(), 2);
        renderer->ReleaseView(1);
        QCOMPARE(renderer->viewCount(), 1);
        // Releasing view 1 a second time must leave view 2 alone, so the count stays at 1.
        renderer->ReleaseView(1);
        QCOMPARE(renderer->viewCount(), 1);
    }
    QVERIFY(plasma.renderFrame(3, QSize(64, 48)) != orbits.renderFrame(3, QSize(64, 48)));
}

void StandInTest::inputChangesTheScene()
{
    SceneControls controls;
    SceneInputHandler input(controls);
    OrbitRenderer orbits(controls);
    // Paused before the first frame, so that the comparison at the end sees the effect of input
    // and not of passing time.
    controls.paused = true;
    const QImage before = orbits.renderFrame(0, QSize(120, 90));

    input.MousePress(Qt::LeftButton, 10, 10);
    input.MouseMove(30, 15);
    input.MouseRelease(Qt::LeftButton, 30, 15);
    input.MouseMove(90, 90); // no button held: no pan
    // The drag from (10, 10) to (30, 15) gives (20, 5). Had the release not ended it, the move to
    // (90, 90) would have added (60, 75).
    QCOMPARE(controls.pan, QPointF(20, 5));
    input.MouseWheel(120);
    QVERIFY(controls.zoom > 1.0);
    input.KeyInput(0x43, true, 0);
    QCOMPARE(controls.palette, 1);
    input.KeyInput(0x20, false, 0); // releases change nothing
    QVERIFY(controls.paused);
    QVERIFY(orbits.renderFrame(0, QSize(120, 90)) != before);

    input.MouseDoubleClick(Qt::LeftButton, 1, 1);
    QCOMPARE(controls.pan, QPointF());
    QCOMPARE(controls.zoom, 1.0);
}

QTEST_MAIN(StandInTest)
#include "tst_standin.moc"
