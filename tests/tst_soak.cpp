#include "support/CallLog.h"
#include "support/CallSequences.h"
#include "support/RecordingDoubles.h"
#include "support/ResidentMemory.h"

#include <DirectX11Widget.h>

#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define SOAK_UNDER_ASAN 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#  define SOAK_UNDER_ASAN 1
#endif

// A long run of rendering frames under continuous update, switching renderer
// every twentieth of the run. Every switch makes exactly the documented
// calls, the manager never sees a call out of order, and resident memory
// stays flat.
class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void longRunWithRendererSwitches();
};

namespace {
// The run's length, set per platform so that the test takes well under a
// minute on a slow machine: natively 200 000 frames took 0.7 s; under Wine,
// where every frame goes through the Wine server, 20 000 took 6 to 7 s on
// two cores with a build running beside them.
int totalFrames()
{
    const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    return windows ? 20000 : 200000;
}
// Allowed growth of resident memory between the end of the warm-up (a tenth
// of the run) and the last frame, with Qt's allocator noise on top: a leak
// of a few hundred bytes a frame crosses it.
constexpr qint64 ResidentGrowthBoundBytes = 4 * 1024 * 1024;

// Checks the manager's side of the protocol as the calls arrive: a window is
// rendered only while attached with a renderer set.
class ProtocolManager : public RecordingManager
{
public:
    using RecordingManager::RecordingManager;

    void AttachWindow(WId window) override
    {
        RecordingManager::AttachWindow(window);
        if (m_attached)
            violations << QStringLiteral("AttachWindow on an attached window");
        m_attached = true;
    }
    void DetachWindow(WId window) override
    {
        RecordingManager::DetachWindow(window);
        m_attached = false;
        m_hasRenderer = false;
    }
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override
    {
        RecordingManager::SetWindowRenderer(window, renderer, viewId);
        if (!m_attached)
            violations << QStringLiteral("SetWindowRenderer on a detached window");
        m_hasRenderer = renderer != nullptr;
    }
    void RenderWindow(WId) override
    {
        // Not logged: the frames are counted, the log keeps the bindings.
        ++frames;
        if (!m_attached || !m_hasRenderer)
            violations << QStringLiteral("RenderWindow without an attached renderer");
    }

    int frames = 0;
    QStringList violations;

private:
    bool m_attached = false;
    bool m_hasRenderer = false;
};
} // namespace

void SoakTest::longRunWithRendererSwitches()
{
    const int totalFrames = ::totalFrames();
    const int framesPerRenderer = totalFrames / 20;
    const int warmUpFrames = totalFrames / 10;
    CallLog log;
    ProtocolManager manager(log);
    manager.setViewId(5);
    RecordingRenderer renderers[2]{RecordingRenderer(log, QStringLiteral("A")),
                                   RecordingRenderer(log, QStringLiteral("B"))};
    DirectX11Widget widget;
    log.nameWindow(widget.winId(), QStringLiteral("win"));
    widget.resize(160, 120);
    widget.SetD3D11Manager(&manager);
    widget.SetD3D11CallbackInterface(&renderers[0]);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    log.clear();
    manager.frames = 0;

    int signalled = 0;
    int current = 0;
    QStringList badSwitches;
    qint64 residentAfterWarmUp = -1;
    QEventLoop loop;
    connect(&widget, &DirectX11Widget::viewUpdated, &loop, [&] {
        ++signalled;
        if (signalled == warmUpFrames)
            residentAfterWarmUp = residentMemoryBytes();
        if (signalled >= totalFrames) {
            loop.quit();
            return;
        }
        if (signalled % framesPerRenderer != 0)
            return;
        const QString outgoing = renderers[current].name();
        current = 1 - current;
        log.clear();
        widget.SetD3D11CallbackInterface(&renderers[current]);
        const QStringList expected = CallSequences::release("manager", "win", outgoing, 5)
                                     + CallSequences::attach("manager", "win",
                                                             renderers[current].name());
        if (log.calls() != expected)
            badSwitches << log.calls().join(QStringLiteral(", "));
    });
    // Well inside Qt Test's limit for a test function (300 s), so that a
    // stalled run says how far it came.
    bool stalled = false;
    QTimer::singleShot(150000, &loop, [&] {
        stalled = true;
        loop.quit();
    });
    // Frames as fast as the event loop allows: the run's length is set in
    // frames, not by the timer's pace.
    widget.setUpdateInterval(0);
    widget.setContinuousUpdate(true);
    loop.exec();
    const qint64 residentAtEnd = residentMemoryBytes();
    widget.setContinuousUpdate(false);
    widget.shutdown();

    QVERIFY2(!stalled, qPrintable(QStringLiteral("only %1 frames").arg(signalled)));
    QCOMPARE(signalled, totalFrames);
    QCOMPARE(manager.frames, totalFrames);
    QVERIFY2(badSwitches.isEmpty(), qPrintable(badSwitches.join(QLatin1Char('\n'))));
    QVERIFY2(manager.violations.isEmpty(), qPrintable(manager.violations.join(QLatin1Char('\n'))));

    QVERIFY(residentAfterWarmUp > 0 && residentAtEnd > 0);
    qInfo("resident memory: %lld KiB after %d frames, %lld KiB after %d (bound: +%lld KiB)",
          residentAfterWarmUp / 1024, warmUpFrames, residentAtEnd / 1024, totalFrames,
          ResidentGrowthBoundBytes / 1024);
#ifdef SOAK_UNDER_ASAN
    qInfo("AddressSanitizer keeps freed memory in quarantine: its leak check replaces the bound");
#else
    const qint64 growth = residentAtEnd - residentAfterWarmUp;
    QVERIFY2(growth <= ResidentGrowthBoundBytes, qPrintable(QString::number(growth)));
#endif
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
