/*
 * Runs text steps against one widget and records what follows. parse() finds a step's word in a
 * table, describe() words the step for people, and perform() carries it out. Managers, renderers
 * and input handlers are recording doubles, made under a name on first use and kept until a delete
 * step or the driver's end; they share one log with the widget's signals, so that a test can read
 * the order of calls across them. An unknown step ends the program through qFatal().
 */
#include "WidgetDriver.h"

#include "WidgetFacts.h"
#include "WindowNamer.h"

#include <QtGui/qevent.h>
#include <QtTest/qtest.h>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/qapplication.h>

using Action = WidgetDriver::Action;

namespace {
// Each step's word, whether an argument follows it, and what it does.
struct Word
{
    const char *word;
    // Must agree with whether the step holds an equals sign, so one word can have two entries:
    // "viewid" asks for the id and "viewid=7" sets it.
    bool takesArgument;
    Action action;
};

const Word words[] = {
    {"manager", false, Action::BindManager},
    {"manager", true, Action::BindManager},
    {"renderer", true, Action::BindRenderer},
    {"input", true, Action::BindInput},
    {"reader", true, Action::BindFrameReader},
    {"startup", false, Action::StartUp},
    {"shutdown", false, Action::Shutdown},
    {"viewid", false, Action::GetViewId},
    {"viewid", true, Action::SetViewId},
    {"resize", true, Action::Resize},
    {"update", false, Action::Update},
    {"grab", false, Action::Grab},
    {"continuous", true, Action::Continuous},
    {"interval", true, Action::Interval},
    {"press", false, Action::MousePress},
    {"move", false, Action::MouseMove},
    {"wheel", false, Action::Wheel},
    {"keypress", false, Action::KeyPress},
    {"keyrelease", false, Action::KeyRelease},
    {"destroy", false, Action::DestroyWindow},
    {"create", false, Action::CreateWindow},
    {"recreate", false, Action::RecreateWindow},
    {"reparent", false, Action::Reparent},
    {"show", false, Action::Show},
    {"flags", false, Action::ToggleStaysOnTop},
    {"minimise", true, Action::Minimise},
    {"delete", true, Action::DeleteDouble},
};

// Turns "320x200" into QSize(320, 200). A side that is not a number becomes 0, as toInt() returns
// 0 on failure.
QSize sizeOf(const QString &argument)
{
    const QStringList sides = argument.split(QLatin1Char('x'));
    if (sides.size() != 2)
        qFatal("a size is written WIDTHxHEIGHT, not \"%s\"", qPrintable(argument));
    return QSize(sides[0].toInt(), sides[1].toInt());
}

bool isNull(const QString &name)
{
    return name == QLatin1String("null");
}

template<typename Double>
Double &named(std::map<QString, std::unique_ptr<Double>> &doubles, CallLog &log, const QString &name)
{
    // operator[] adds an empty entry for a new name, which the next lines fill. The double lives
    // on the heap, so the returned reference holds until its entry is erased or the map is gone.
    std::unique_ptr<Double> &entry = doubles[name];
    if (!entry)
        entry.reset(new Double(log, name));
    return *entry;
}

// Delivered as the window system's input arrives: marked spontaneous, through
// QApplication, which propagates it to the parent as it would real input.
void deliver(QWidget *receiver, QEvent &&event)
{
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() is called directly because QCoreApplication::sendEvent() would clear the
    // spontaneous mark again.
    qApp->notify(receiver, &event);
}
} // namespace

WidgetDriver::WidgetDriver(QWidget *parent)
    : m_widget(new RecreatableWidget(parent))
{
    new WindowNamer(m_log, m_widget.get());
    QObject::connect(m_widget.get(), &DirectX11Widget::viewUpdated,
                     [this] { m_log.record(QStringLiteral("viewUpdated")); });
    QObject::connect(m_widget.get(), &DirectX11Widget::keyReleased,
                     [this] { m_log.record(QStringLiteral("keyReleased")); });
}

// Taken down as the manual tells a host to: shutdown() first, while the
// doubles that the widget is bound to still exist.
WidgetDriver::~WidgetDriver()
{
    m_widget->shutdown();
}

// Splits at the first equals sign: "resize=320x200" gives the word "resize" and the argument
// "320x200". Without a sign indexOf() returns -1, and left(-1) is the whole step.
WidgetDriver::Step WidgetDriver::parse(const QString &step)
{
    const int equals = step.indexOf(QLatin1Char('='));
    const QString word = step.left(equals);
    const QString argument = equals < 0 ? QString() : step.mid(equals + 1);
    for (const Word &known : words) {
        if (word != QLatin1String(known.word) || known.takesArgument != (equals >= 0))
            continue;
        // "manager" alone binds the manager of that name.
        if (known.action == Action::BindManager && equals < 0)
            return {known.action, word};
        return {known.action, argument};
    }
    qFatal("the widget driver has no step \"%s\"", qPrintable(step));
}

bool WidgetDriver::isTrue(const QString &argument)
{
    if (argument != QLatin1String("true") && argument != QLatin1String("false"))
        qFatal("a flag is true or false, not \"%s\"", qPrintable(argument));
    return argument == QLatin1String("true");
}

// Carries nothing out, but parses the step first, so an unknown one ends the program here as it
// does in run(). Arguments appear as written, except for a null frame reader and the window state,
// which are translated.
QString WidgetDriver::describe(const QString &step)
{
    const Step parsed = parse(step);
    const QString &argument = parsed.argument;
    switch (parsed.action) {
    case Action::BindManager: return QStringLiteral("SetD3D11Manager(%1)").arg(argument);
    case Action::BindRenderer: return QStringLiteral("SetD3D11CallbackInterface(%1)").arg(argument);
    case Action::BindInput: return QStringLiteral("SetHandleMouseInterface(%1)").arg(argument);
    case Action::BindFrameReader:
        return isNull(argument)
                   ? QStringLiteral("setFrameReader({})")
                   : QStringLiteral("setFrameReader(a reader that calls %1)").arg(argument);
    case Action::StartUp: return QStringLiteral("StartUp()");
    case Action::Shutdown: return QStringLiteral("shutdown()");
    case Action::GetViewId: return QStringLiteral("GetViewId()");
    case Action::SetViewId: return QStringLiteral("LookupViewId answers %1").arg(argument);
    case Action::Resize: return QStringLiteral("resize(%1)").arg(argument);
    case Action::Update: return QStringLiteral("update()");
    case Action::Grab: return QStringLiteral("grab()");
    case Action::Continuous: return QStringLiteral("setContinuousUpdate(%1)").arg(argument);
    case Action::Interval: return QStringLiteral("setUpdateInterval(%1)").arg(argument);
    case Action::MousePress: return QStringLiteral("mouse press");
    case Action::MouseMove: return QStringLiteral("mouse move");
    case Action::Wheel: return QStringLiteral("wheel");
    case Action::KeyPress: return QStringLiteral("key press");
    case Action::KeyRelease: return QStringLiteral("key release");
    case Action::DestroyWindow: return QStringLiteral("destroy()");
    case Action::CreateWindow: return QStringLiteral("create()");
    case Action::RecreateWindow:
        return destroyHidesTheWidget ? QStringLiteral("destroy(), create(), show()")
                                     : QStringLiteral("destroy(), create()");
    case Action::Reparent: return QStringLiteral("setParent(another widget)");
    case Action::Show: return QStringLiteral("window()->show()");
    case Action::ToggleStaysOnTop:
        return QStringLiteral("window()->setWindowFlags(Qt::WindowStaysOnTopHint toggled)");
    case Action::Minimise:
        return QStringLiteral("setWindowState(%1)")
            .arg(isTrue(argument) ? "Qt::WindowMinimized" : "Qt::WindowNoState");
    case Action::DeleteDouble: return QStringLiteral("delete %1").arg(argument);
    }
    return QString();
}

void WidgetDriver::run(const QString &step)
{
    perform(parse(step));
}

void WidgetDriver::run(const QStringList &script)
{
    // Each step is parsed just before it is carried out, so a bad step stops the script only after
    // the ones before it have run.
    for (const QString &step : script)
        run(step);
}

RecordingManager &WidgetDriver::manager(const QString &name)
{
    // Looked up before named() adds the entry. A new manager gets the id last set, so "viewid=7"
    // followed by "manager" binds one that was given 7; an existing manager is left alone.
    const bool made = m_managers.count(name) == 0;
    RecordingManager &manager = named(m_managers, m_log, name);
    if (made)
        manager.setViewId(m_viewId);
    return manager;
}

RecordingRenderer &WidgetDriver::renderer(const QString &name)
{
    return named(m_renderers, m_log, name);
}

RecordingInputHandler &WidgetDriver::input(const QString &name)
{
    return named(m_inputs, m_log, name);
}

void WidgetDriver::deleteDouble(const QString &name)
{
    // The sum, unlike ||, erases the name from all three maps, as a manager, a renderer and an
    // input handler may share one. A later step with that name makes a new double.
    if (m_managers.erase(name) + m_renderers.erase(name) + m_inputs.erase(name) == 0)
        qFatal("no double is named \"%s\"", qPrintable(name));
}

void WidgetDriver::perform(const Step &step)
{
    RecreatableWidget &widget = *m_widget;
    const QString &argument = step.argument;
    switch (step.action) {
    case Action::BindManager:
        widget.SetD3D11Manager(isNull(argument) ? nullptr : &manager(argument));
        // Kept for the StartUp step: QTest::ignoreMessage() makes the test fail when the expected
        // warning does not come, so it may be called only while no manager is bound.
        m_managerBound = !isNull(argument);
        break;
    case Action::BindRenderer:
        widget.SetD3D11CallbackInterface(isNull(argument) ? nullptr : &renderer(argument));
        break;
    case Action::BindInput:
        widget.SetHandleMouseInterface(isNull(argument) ? nullptr : &input(argument));
        break;
    case Action::BindFrameReader:
        if (isNull(argument)) {
            widget.setFrameReader(nullptr);
        } else {
            // Naming a manager here makes it if need be but does not bind it as the widget's
            // manager. The reader holds a plain pointer, so the manager must outlive the reader's
            // last call.
            RecordingManager *reading = &manager(argument);
            widget.setFrameReader([reading](WId window) { return reading->readBack(window); });
        }
        break;
    case Action::StartUp:
        // Without a manager StartUp() does nothing and says so.
        if (!m_managerBound)
            QTest::ignoreMessage(QtWarningMsg, WidgetFacts::startUpWithoutManagerWarning);
        widget.StartUp();
        break;
    case Action::Shutdown: widget.shutdown(); break;
    case Action::GetViewId:
        // The id is asked for before record() runs, so calls that the question causes on the
        // doubles stand ahead of this entry in the log.
        m_log.record(QStringLiteral("GetViewId -> %1").arg(widget.GetViewId()));
        break;
    case Action::SetViewId: setViewId(argument.toInt()); break;
    case Action::Resize: widget.resize(sizeOf(argument)); break;
    case Action::Update: widget.update(); break;
    case Action::Grab: widget.grab(); break;
    case Action::Continuous: widget.setContinuousUpdate(isTrue(argument)); break;
    case Action::Interval:
        // A negative interval is ignored, with a warning.
        if (argument.toInt() < 0)
            QTest::ignoreMessage(QtWarningMsg,
                                 WidgetFacts::negativeIntervalWarning(argument.toInt()).constData());
        widget.setUpdateInterval(argument.toInt());
        break;
    case Action::MousePress:
        deliver(&widget, QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 6),
                                     widget.mapToGlobal(QPoint(5, 6)), Qt::LeftButton,
                                     Qt::LeftButton, Qt::NoModifier));
        break;
    case Action::MouseMove:
        deliver(&widget,
                QMouseEvent(QEvent::MouseMove, QPointF(7, 8), widget.mapToGlobal(QPoint(7, 8)),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        break;
    case Action::Wheel:
        // Angle deltas are in eighths of a degree: 120 is 15 degrees, one notch of a usual wheel.
        deliver(&widget, QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120),
                                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        break;
    case Action::KeyPress:
        deliver(&widget, QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 65, 0));
        break;
    case Action::KeyRelease:
        deliver(&widget, QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 65, 0));
        break;
    case Action::DestroyWindow: widget.destroy(); break;
    case Action::CreateWindow: widget.create(); break;
    case Action::RecreateWindow:
        // The old native window has to go first: QWidget::create() returns at once while the
        // widget still has one.
        widget.destroy();
        widget.create();
        // Where Qt's destroy() hid the widget, a host shows it again.
        if (destroyHidesTheWidget)
            widget.show();
        break;
    // Qt hides a widget when its parent changes. From here on window() leads to m_otherParent's
    // window, which the show, flags and minimise steps then act on.
    case Action::Reparent: widget.setParent(&m_otherParent); break;
    case Action::Show: widget.window()->show(); break;
    case Action::ToggleStaysOnTop: {
        QWidget *window = widget.window();
        // XOR turns the flag on and, at the next such step, off again. setWindowFlags() hides a
        // window that was showing, hence the show() after it.
        window->setWindowFlags(window->windowFlags() ^ Qt::WindowStaysOnTopHint);
        window->show();
        break;
    }
    case Action::Minimise:
        widget.window()->setWindowState(isTrue(argument) ? Qt::WindowMinimized : Qt::WindowNoState);
        break;
    case Action::DeleteDouble: deleteDouble(argument); break;
    }
}

void WidgetDriver::setViewId(qint32 viewId)
{
    // Remembered as well as passed on, since manager() gives it to managers made later.
    m_viewId = viewId;
    for (const auto &manager : m_managers)
        manager.second->setViewId(viewId);
}
