#ifndef WINDOWNAMER_H
#define WINDOWNAMER_H

#include "CallLog.h"

#include <QtCore/qobject.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Names a widget's native windows in a CallLog as Qt creates them: the one
// it has now "win", later ones "win2", "win3". As an event filter it sees
// Qt announce a new window before the widget does, so the widget's calls
// about that window are already logged by name.
class WindowNamer : public QObject
{
public:
    WindowNamer(CallLog &log, QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameCurrentWindow();

    CallLog &m_log;
    QWidget *m_widget;
    int m_windows = 0;
};

#endif // WINDOWNAMER_H
