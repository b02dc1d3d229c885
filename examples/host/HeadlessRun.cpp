/*
 * Plays a scripted session on a host window: it waits for the window to be exposed, starts
 * rendering, steps through the renderers while frames are counted, sends synthetic input once,
 * then saves a screenshot and prints a summary. The event loop is pumped by hand between steps, so
 * the script reads top to bottom although frames arrive through events. A failed step prints its
 * reason to stderr and ends the run with exit code 1.
 */
#include "HeadlessRun.h"

#include "HostWindow.h"

#include <DirectX11Widget.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtGui/qevent.h>
#include <QtGui/qwindow.h>

#include <cstdio>
#include <functional>

namespace {
// Generous: a stalled run fails instead of hanging.
constexpr int StallLimitMs = 60000;

// The condition is tested before the clock, so one that already holds succeeds without handling an
// event. The limit applies to one wait, not to the whole run.
bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > StallLimitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Delivery is synchronous, so the temporary event outlives its handling and nothing is queued.
void send(QWidget *target, QEvent &&event)
{
    QCoreApplication::sendEvent(target, &event);
}

// Drags the scene, turns the wheel and presses keys, through the widget's
// own event handlers as the window system's input would arrive.
void sendInput(QWidget *view)
{
    const QPoint from(view->width() / 2, view->height() / 2);
    const QPoint to = from + QPoint(60, 30);
    send(view, QMouseEvent(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier));
    // A move names no button of its own; the held left button in the buttons state is what makes
    // it a drag.
    send(view, QMouseEvent(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier));
    send(view, QMouseEvent(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier));
    // An angle delta of 240 is two notches of an ordinary wheel, at 120 each.
    send(view, QWheelEvent(QPointF(to), QPointF(view->mapToGlobal(to)), QPoint(), QPoint(0, 240),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    send(view,
         QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, 0, 0x43, 0, QStringLiteral("c")));
    send(view,
         QKeyEvent(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, 0, 0x43, 0, QStringLiteral("c")));
}

int fail(const char *what)
{
    std::fprintf(stderr, "directx11host: %s\n", what);
    return 1;
}

bool writeLine(const QString &path, const QByteArray &line)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
           && file.write(line) == line.size();
}
} // namespace

int HeadlessRun::run(HostWindow &window) const
{
    window.show();
    if (!runUntil([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
        return fail("the window was never shown");

    window.start();
    window.setContinuousUpdate(true);
    QElapsedTimer clock;
    clock.start();
    // Frames drawn while showing and starting are left out of the count.
    const quint64 first = window.framesRendered();
    const auto rendered = [&window, first] { return window.framesRendered() - first; };

    // Each renderer gets its share of the frames; the input comes halfway.
    const int renderers = window.rendererCount();
    for (int share = 1; share <= renderers; ++share) {
        if (share > 1)
            window.switchRenderer();
        // Targets are cumulative: 300 frames over 2 renderers give 150, then 300. With 1 frame
        // over 2 renderers they would be 0 and 1, so the qMax below raises them to 1 and 2, and a
        // switch is still followed by a new frame.
        const quint64 target = quint64(frames) * quint64(share) / quint64(renderers);
        if (!runUntil([&] { return rendered() >= qMax(target, quint64(share)); }))
            return fail(share == 1 ? "rendering stalled" : "rendering stalled after a switch");
        if (share == (renderers + 1) / 2)
            sendInput(window.view());
    }
    // Taken before the screenshot, so that saving it does not lower the reported rate.
    const double seconds = clock.elapsed() / 1000.0;

    window.setContinuousUpdate(false);
    QCoreApplication::processEvents();
    const QString path = QDir::current().absoluteFilePath(output);
    if (!window.screenshot().save(path))
        return fail("the screenshot could not be saved");

    // Stopping waits until the picture is saved, because screenshot() adds the view's frame only
    // while the manager reports the view attached.
    const quint64 total = rendered();
    window.stop();
    const QByteArray line = QStringLiteral("directx11host: %1 frames, %2 frames per second, "
                                           "%3 renderer switch%4, screenshot %5\n")
                                .arg(total)
                                .arg(seconds > 0 ? total / seconds : 0.0, 0, 'f', 1)
                                .arg(window.rendererSwitches())
                                .arg(window.rendererSwitches() == 1 ? "" : "es")
                                .arg(QDir::toNativeSeparators(path))
                                .toLocal8Bit();
    std::fputs(line.constData(), stdout);
    if (!summary.isEmpty() && !writeLine(QDir::current().absoluteFilePath(summary), line))
        return fail("the summary could not be written");
    return 0;
}
