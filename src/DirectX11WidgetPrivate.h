#ifndef DIRECTX11WIDGETPRIVATE_H
#define DIRECTX11WIDGETPRIVATE_H

#include "FramePace.h"
#include "InternalExport.h"
#include "PendingInput.h"
#include "TopLevelWatcher.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qobject.h>
#include <QtGui/qimage.h>
#include <QtGui/qwindowdefs.h>

#include <functional>

// What a DirectX11Widget keeps beyond its data members, which are the
// class's layout that hosts are built against and cannot grow: the
// continuous-update interval and the state of its drive (its pace, the
// input its frames have come after), the watcher of the top-level window,
// the frame reader. It is a child of the widget, which finds it among its
// children. A widget inside a window gets it when it is made, for its
// watcher; a top-level widget at the first need (continuous
// update, an interval, a frame reader, or a place inside a window), so
// that one that needs none of it carries nothing: no child for Qt to look
// at on every paint. It knows nothing of the widget's own members: the
// widget reads and writes what it keeps.
class DIRECTX11WIDGET_INTERNAL_EXPORT DirectX11WidgetPrivate : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultUpdateInterval = 1;

    explicit DirectX11WidgetPrivate(QWidget *widget);
    static DirectX11WidgetPrivate *find(const QWidget *widget);

    // The pace of the frames that continuous update paints at once.
    void noteFrameStart();
    void followWhenDue();
    bool followUpPosted() const { return m_followUpPosted; }

    int updateInterval = DefaultUpdateInterval;
    // The host's DirectX11Widget::FrameReader.
    std::function<QImage(WId)> frameReader;
    TopLevelWatcher watcher;
    InputOrder inputOrder;

Q_SIGNALS:
    // The frame that follows at once is due.
    void followUpDue();

protected:
    bool event(QEvent *event) override;

private:
    static QEvent::Type followUpEvent();

    // Continuous update's pace, on the clock, and whether a frame that
    // follows at once is asked for.
    QElapsedTimer m_clock;
    FramePace m_pace;
    bool m_followUpPosted = false;
};

#endif // DIRECTX11WIDGETPRIVATE_H
