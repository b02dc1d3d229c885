#ifndef WIDGETDRIVER_H
#define WIDGETDRIVER_H

#include "CallLog.h"
#include "RecordingDoubles.h"
#include "RecreatableWidget.h"

#include <QtCore/qstringlist.h>
#include <QtWidgets/qwidget.h>

#include <map>
#include <memory>

// The widget bound to recording doubles, driven by steps: the public calls
// and input events of a host and its user, each a word with an argument
// after "=" where it takes one. Every test that replays calls on the widget
// replays them here.
//   manager                 bind the manager named "manager"
//   manager=NAME|null       bind the manager of that name, or none
//   renderer=NAME|null      bind a renderer
//   input=NAME|null         bind an input handler
//   reader=NAME|null        set a frame reader that reads back through the
//                           manager of that name, as the manual's reader
//                           does, or remove the reader
//   startup, shutdown       StartUp(), shutdown()
//   viewid                  GetViewId(), its answer logged as "GetViewId -> N"
//   viewid=N                every manager's LookupViewId answers N
//   resize=WxH, update      resize(), update()
//   grab                    grab() of the widget, a picture of it
//   continuous=true|false   setContinuousUpdate()
//   interval=N              setUpdateInterval()
//   press, move, wheel      a left press at (5, 6), a move to (7, 8), a wheel
//                           notch up, delivered as the window system's are
//   keypress, keyrelease    key A pressed or released, delivered so too
//   destroy, create         take the native window away, have Qt make a new one
//   recreate                both, and show the widget again where Qt's
//                           destroy() hid it (RecreatableWidget.h)
//   reparent                move the widget into another parent widget
//   show                    show the widget's window
//   flags                   toggle staying on top for the widget's window and
//                           show it again
//   minimise=true|false     minimise the widget's window, or restore it
//   delete=NAME             destroy the double of that name, as a host
//                           destroys its object
// A double is made when a step or the test first names it. The doubles write
// every call into one CallLog, as do the signals viewUpdated and keyReleased;
// the log names the widget's native windows "win", "win2", "win3" as Qt
// makes them.
//
// A new step is an Action, its word in WidgetDriver.cpp and its cases in
// perform() and describe(); the compiler then asks tst_model's WidgetModel
// what it predicts for it.
class WidgetDriver
{
public:
    enum class Action {
        BindManager,
        BindRenderer,
        BindInput,
        BindFrameReader,
        StartUp,
        Shutdown,
        GetViewId,
        SetViewId,
        Resize,
        Update,
        Grab,
        Continuous,
        Interval,
        MousePress,
        MouseMove,
        Wheel,
        KeyPress,
        KeyRelease,
        DestroyWindow,
        CreateWindow,
        RecreateWindow,
        Reparent,
        Show,
        ToggleStaysOnTop,
        Minimise,
        DeleteDouble,
    };
    struct Step
    {
        Action action;
        QString argument;
    };

    // The widget is a child of parent, which outlives the driver, or else
    // top-level.
    explicit WidgetDriver(QWidget *parent = nullptr);
    ~WidgetDriver();

    // The step's action and argument; a step that is not one of the above
    // ends the program.
    static Step parse(const QString &step);
    // The call or event that the step makes, as a failure message names it.
    static QString describe(const QString &step);
    // Whether a flag's argument says true.
    static bool isTrue(const QString &argument);

    void run(const QString &step);
    void run(const QStringList &script);

    CallLog &log() { return m_log; }
    RecreatableWidget &widget() const { return *m_widget; }
    RecordingManager &manager(const QString &name = QStringLiteral("manager"));
    RecordingRenderer &renderer(const QString &name);
    RecordingInputHandler &input(const QString &name);

private:
    void perform(const Step &step);
    void setViewId(qint32 viewId);
    void deleteDouble(const QString &name);

    CallLog m_log;
    std::map<QString, std::unique_ptr<RecordingManager>> m_managers;
    std::map<QString, std::unique_ptr<RecordingRenderer>> m_renderers;
    std::map<QString, std::unique_ptr<RecordingInputHandler>> m_inputs;
    qint32 m_viewId = 0;
    bool m_managerBound = false;
    QWidget m_otherParent;
    // Destroyed first: it holds the doubles it is bound to.
    std::unique_ptr<RecreatableWidget> m_widget;
};

#endif // WIDGETDRIVER_H
