#ifndef INPUTRECORDINGPARENT_H
#define INPUTRECORDINGPARENT_H

#include "CallLog.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qwidget.h>

// A parent window that writes every input event reaching it into a CallLog,
// to show which events the widget lets travel on. It leaves each event as
// QWidget's own handlers would: ignored.
class InputRecordingParent : public QWidget
{
public:
    explicit InputRecordingParent(CallLog &log)
        : m_log(log)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { record("mousePressEvent", event); }
    void mouseReleaseEvent(QMouseEvent *event) override { record("mouseReleaseEvent", event); }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        record("mouseDoubleClickEvent", event);
    }
    void mouseMoveEvent(QMouseEvent *event) override { record("mouseMoveEvent", event); }
    void wheelEvent(QWheelEvent *event) override { record("wheelEvent", event); }
    void keyPressEvent(QKeyEvent *event) override { record("keyPressEvent", event); }
    void keyReleaseEvent(QKeyEvent *event) override { record("keyReleaseEvent", event); }

private:
    void record(const char *handler, QEvent *event)
    {
        m_log.record(QStringLiteral("parent.") + QLatin1String(handler));
        event->ignore();
    }

    CallLog &m_log;
};

#endif // INPUTRECORDINGPARENT_H
