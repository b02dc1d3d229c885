#ifndef DIRECTX11WIDGETPRIVATE_H
#define DIRECTX11WIDGETPRIVATE_H

#include "PendingInput.h"
#include "TopLevelWatcher.h"

#include <DirectX11Widget.h>

#include <QtCore/qcoreevent.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qobject.h>
#include <QtCore/qtimer.h>

// What a DirectX11Widget keeps beyond its data members, which are the
// class's layout that hosts are built against and cannot grow: the
// continuous-update interval and the state of its drive (its pace, the input
// its frames have come after), the watcher of the top-level window, the
// frame reader. It is a child of the widget, made at the first need (the
// widget gets a top-level other than itself, continuous update, an interval
// or a frame reader), so a widget that needs none of it carries nothing: no
// child for Qt to look at on every paint. The widget finds it among its
// children.
class DirectX11WidgetPrivate : public QObject
{
    Q_OBJECT
    // The timer of continuous update, or null: where the tests read it.
    Q_PROPERTY(QTimer *updateTimer READ updateTimer)

public:
    static constexpr int DefaultUpdateInterval = 1;

    static DirectX11WidgetPrivate *find(const DirectX11Widget *widget);
    static DirectX11WidgetPrivate *get(DirectX11Widget *widget);

    QTimer *updateTimer() const;
    void tick();

    int updateInterval = DefaultUpdateInterval;
    DirectX11Widget::FrameReader frameReader;
    TopLevelWatcher watcher;
    InputOrder inputOrder;

protected:
    bool event(QEvent *event) override;

private:
    explicit DirectX11WidgetPrivate(DirectX11Widget *widget);
    static QEvent::Type followUpEvent();
    void noteFrameStart();
    void followWhenDue();

    DirectX11Widget *const q;
    // Continuous update's pace: when the next frame is due, on the clock,
    // and whether a frame that follows at once is asked for.
    QElapsedTimer m_clock;
    qint64 m_frameDue = 0;
    bool m_followUpPosted = false;
};

#endif // DIRECTX11WIDGETPRIVATE_H
