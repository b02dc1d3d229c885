/*
 * Checks DirectX11Widget from the host's side: which calls reach the manager and the renderer,
 * what a new widget looks like, and what its meta-object and the host interfaces' virtual tables
 * contain. Tests with a _data function run once for each row it adds. For the call sequences a
 * WidgetDriver turns words such as "renderer=A" or "destroy" into operations, the calls end up in
 * a CallLog, and the log is compared with lists built by the CallSequences helpers. The log is
 * cleared between setup and script, so the expected lists cover the script alone. Recreated
 * windows are logged as win2 and win3.
 */
#include "support/CallLog.h"
#include "support/CallSequences.h"
#include "support/MessageRecorder.h"
#include "support/RecordingDoubles.h"
#include "support/RecreatableWidget.h"
#include "support/WidgetDriver.h"
#include "support/WidgetFacts.h"
#include "support/WindowNamer.h"

#include <DirectX11Widget.h>

#include <QtCore/qtimer.h>
#include <QtCore/qtranslator.h>
#include <QtGui/qwindow.h>
#include <QtTest/qtest.h>

#include <cstring>

// Binding, start-up and shutdown: the exact calls each operation makes on the
// host's objects, the widget's construction and its meta-object.
class WidgetCoreTest : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void windowHandleOfQWidgetStaysReachable();
    void metaObject();
    void metacast();
    void translationContext();
    void hostInterfacesKeepTheirSlots_data();
    void hostInterfacesKeepTheirSlots();
    void callSequences_data();
    void callSequences();
    void windowReplacedInsideAttachWindow_data();
    void windowReplacedInsideAttachWindow();
    void getViewIdWithoutManager();
    void callsThatDoNothingWarn_data();
    void callsThatDoNothingWarn();
    void allowedOrdersAreSilent_data();
    void allowedOrdersAreSilent();
};

namespace {

// The virtual table slot of a virtual member function, from the Itanium
// C++ ABI's representation of a pointer to it (offset into the table + 1).
template<typename Member>
std::ptrdiff_t vtableSlot(Member member)
{
    std::ptrdiff_t offsetPlusOne = 0;
    static_assert(sizeof(Member) >= sizeof(offsetPlusOne), "unexpected member pointer size");
    // Copies the first word of the member pointer, where this ABI keeps the table offset; the word
    // after it adjusts the object pointer and is not needed. memcpy reads the bytes without an
    // invalid cast.
    std::memcpy(&offsetPlusOne, &member, sizeof(offsetPlusOne));
    // With 8-byte pointers a stored value of 25 gives (25 - 1) / 8 = slot 3.
    return (offsetPlusOne - 1) / std::ptrdiff_t(sizeof(void *));
}

} // namespace

void WidgetCoreTest::construction_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("top-level") << false;
    QTest::newRow("child") << true;
}

void WidgetCoreTest::construction()
{
    QFETCH(bool, withParent);
    QWidget parent;
    DirectX11Widget widget(withParent ? &parent : nullptr);

    QCOMPARE(widget.parentWidget(), withParent ? &parent : nullptr);
    // Asks internalWinId(), because winId() would create a missing native window and so hide the
    // failure.
    QVERIFY2(widget.internalWinId() != 0, "the native window exists right after construction");
    QVERIFY(widget.testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(widget.windowTitle(), QStringLiteral("DirectX 11"));
    QVERIFY(widget.testAttribute(Qt::WA_PaintOnScreen));
    QVERIFY(widget.testAttribute(Qt::WA_MouseTracking));
    QVERIFY(widget.hasMouseTracking());
    // Compared with a plain QWidget instead of a fixed value: the widget must leave Qt's default
    // as it is.
    QCOMPARE(widget.focusPolicy(), QWidget().focusPolicy());
    // The reference widget gets the same parent, since the default flags depend on it: without a
    // parent a widget is a window.
    QCOMPARE(widget.windowFlags(), QWidget(withParent ? &parent : nullptr).windowFlags());
    // Goes with WA_PaintOnScreen: without a paint engine QPainter cannot draw on the surface that
    // the renderer fills.
    QCOMPARE(widget.paintEngine(), nullptr);
    // No timer exists. A widget inside a window has its private object,
    // which follows that window from the start.
    QVERIFY(widget.findChildren<QTimer *>().isEmpty());
    QCOMPARE(widget.findChildren<QObject *>().size(), withParent ? 1 : 0);
    QCOMPARE(widget.GetViewId(), -1);
}

void WidgetCoreTest::windowHandleOfQWidgetStaysReachable()
{
    // Host code calls QWidget::windowHandle() on the widget; no member of the
    // widget may hide it.
    DirectX11Widget widget;
    QWindow *window = widget.windowHandle();
    QVERIFY(window);
    // Equal ids show that the handle is the widget's own window and not that of a widget around
    // it.
    QCOMPARE(window->winId(), widget.winId());
}

void WidgetCoreTest::metaObject()
{
    const QMetaObject &meta = DirectX11Widget::staticMetaObject;
    QCOMPARE(meta.className(), "DirectX11Widget");
    QCOMPARE(meta.superClass(), &QWidget::staticMetaObject);
    // methodCount() includes inherited methods, so the difference is what the class itself adds:
    // the two signals checked below. A new slot or invokable method would raise it.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 2);
    // Indices follow the order of declaration, so swapping the two signals would change what an
    // index means to code that uses one.
    QCOMPARE(meta.method(meta.methodOffset()).methodSignature(), QByteArray("viewUpdated()"));
    QCOMPARE(meta.method(meta.methodOffset()).methodType(), QMetaMethod::Signal);
    QCOMPARE(meta.method(meta.methodOffset() + 1).methodSignature(),
             QByteArray("keyReleased(QKeyEvent*)"));
    QCOMPARE(meta.method(meta.methodOffset() + 1).methodType(), QMetaMethod::Signal);
    // The signal's parameter has no name in the declaration, which the meta-object stores as one
    // empty string. Giving it a name would change this list.
    QCOMPARE(meta.method(meta.methodOffset() + 1).parameterNames(), QList<QByteArray>{""});
    // A count equal to its offset means that the class adds none of its own; the same holds for
    // the two checks after it.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    QCOMPARE(meta.classInfoCount(), meta.classInfoOffset());
    QCOMPARE(meta.constructorCount(), 0);

    DirectX11Widget widget;
    QCOMPARE(widget.metaObject(), &meta);
}

void WidgetCoreTest::metacast()
{
    DirectX11Widget widget;
    // The compiler makes the base pointers, because a base can lie at another address than the
    // widget. QPaintDevice is QWidget's second base, so comparing its result with the widget's own
    // address would fail.
    QWidget *asWidget = &widget;
    QObject *asObject = &widget;
    QPaintDevice *asPaintDevice = &widget;
    QCOMPARE(widget.qt_metacast(nullptr), nullptr);
    QCOMPARE(widget.qt_metacast("DirectX11Widget"), static_cast<void *>(&widget));
    QCOMPARE(widget.qt_metacast("QWidget"), static_cast<void *>(asWidget));
    QCOMPARE(widget.qt_metacast("QObject"), static_cast<void *>(asObject));
    QCOMPARE(widget.qt_metacast("QPaintDevice"), static_cast<void *>(asPaintDevice));
    // A name that only begins with the class name must not match.
    QCOMPARE(widget.qt_metacast("DirectX11WidgetPlugin"), nullptr);
    QCOMPARE(qobject_cast<DirectX11Widget *>(asObject), &widget);
}

void WidgetCoreTest::translationContext()
{
    class RecordingTranslator : public QTranslator
    {
    public:
        QString translate(const char *context, const char *sourceText, const char *disambiguation,
                          int n) const override
        {
            // Answers only a lookup with this context, no disambiguation and no plural count, for
            // which n is -1. If the widget's tr() calls differ in one of these, the brackets are
            // missing and the comparison fails.
            if (qstrcmp(context, "DirectX11Widget") == 0 && !disambiguation && n == -1)
                return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
            // A null string means that there is no translation here, so Qt falls back to the
            // source text.
            return QString();
        }
        // No translation file is loaded, so the base class would call itself empty; this
        // translator does have answers to give.
        bool isEmpty() const override { return false; }
    } translator;
    // Must come before the widget is built, which sets its translated title during construction.
    QCoreApplication::installTranslator(&translator);

    DirectX11Widget widget;
    QCOMPARE(widget.windowTitle(), QStringLiteral("[DirectX 11]"));
    QCOMPARE(DirectX11Widget::tr("text"), QStringLiteral("[text]"));
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Part of the class's interface in Qt 5 only: Qt 6's meta-object has none.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QCOMPARE(DirectX11Widget::trUtf8("text"), QStringLiteral("[text]"));
    QT_WARNING_POP
#endif

    QCoreApplication::removeTranslator(&translator);
}

// Binary callers reach a virtual function by its slot number, so inserting, removing or reordering
// one in these interfaces makes them call the wrong function with no error from the linker. The
// expected numbers have gaps where functions are not checked, such as 2 and 5 to 10 in the
// manager. When counting by hand, note that a virtual destructor takes two slots in this ABI.
void WidgetCoreTest::hostInterfacesKeepTheirSlots_data()
{
    using tavrin::dx11::Direct3D11CallbackInterface;
    using tavrin::dx11::Direct3D11ManagerInterface;

    QTest::addColumn<std::ptrdiff_t>("slot");
    QTest::addColumn<int>("expected");

    QTest::newRow("manager AttachWindow")
        << vtableSlot(&Direct3D11ManagerInterface::AttachWindow) << 0;
    QTest::newRow("manager DetachWindow")
        << vtableSlot(&Direct3D11ManagerInterface::DetachWindow) << 1;
    QTest::newRow("manager RenderWindow")
        << vtableSlot(&Direct3D11ManagerInterface::RenderWindow) << 3;
    QTest::newRow("manager SetWindowRenderer")
        << vtableSlot(&Direct3D11ManagerInterface::SetWindowRenderer) << 4;
    QTest::newRow("manager LookupViewId")
        << vtableSlot(&Direct3D11ManagerInterface::LookupViewId) << 11;
    QTest::newRow("renderer ReleaseView")
        << vtableSlot(&Direct3D11CallbackInterface::ReleaseView) << 3;
    // Release holds slot 0 and press slot 1. Sorting them into the more usual order would swap the
    // two for a caller that is already built.
    QTest::newRow("input MouseRelease") << vtableSlot(&HandleMouseInterface::MouseRelease) << 0;
    QTest::newRow("input MousePress") << vtableSlot(&HandleMouseInterface::MousePress) << 1;
    QTest::newRow("input MouseDoubleClick")
        << vtableSlot(&HandleMouseInterface::MouseDoubleClick) << 2;
    QTest::newRow("input MouseMove") << vtableSlot(&HandleMouseInterface::MouseMove) << 3;
    QTest::newRow("input MouseWheel") << vtableSlot(&HandleMouseInterface::MouseWheel) << 4;
    QTest::newRow("input KeyInput") << vtableSlot(&HandleMouseInterface::KeyInput) << 5;
}

void WidgetCoreTest::hostInterfacesKeepTheirSlots()
{
#if !defined(__GNUC__)
    // The _data function runs on other compilers too, but the slots it works out there mean
    // nothing and must not be compared.
    QSKIP("reads member pointers as the Itanium C++ ABI lays them out");
#endif
    QFETCH(std::ptrdiff_t, slot);
    QFETCH(int, expected);
    QCOMPARE(slot, std::ptrdiff_t(expected));
}

// In a row, release() names the manager, the window, the renderer being let go and the view id the
// manager reports; attach() names the renderer bound next, with "null" for none. For "replacement,
// view 3", the manager is told to report view 3, then binding B lets go of A with that view and
// attaches B to the same window.
void WidgetCoreTest::callSequences_data()
{
    using namespace CallSequences;
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");

    // With a manager in place, binding a renderer also starts the widget, so this setup needs no
    // "startup".
    const QStringList started{"manager", "renderer=A"};

    // Even a first binding begins with a release, which names no renderer. The view id is 0
    // because the recording manager reports that until a "viewid" word changes it.
    QTest::newRow("first renderer binding")
        << QStringList{"manager"} << QStringList{"renderer=A"}
        << release("manager", "win", "null", 0) + attach("manager", "win", "A");
    QTest::newRow("first binding ignores a view id")
        << QStringList{"manager", "viewid=3"} << QStringList{"renderer=A"}
        << release("manager", "win", "null", 3) + attach("manager", "win", "A");
    QTest::newRow("replacement, view 3")
        << started << QStringList{"viewid=3", "renderer=B"}
        << release("manager", "win", "A", 3) + attach("manager", "win", "B");
    // View 0 is a real view and -1 means none, so a plain truth test on the id would go wrong for
    // both.
    QTest::newRow("replacement, view 0 is a view")
        << started << QStringList{"viewid=0", "renderer=B"}
        << release("manager", "win", "A", 0) + attach("manager", "win", "B");
    QTest::newRow("replacement, no view")
        << started << QStringList{"viewid=-1", "renderer=B"}
        << release("manager", "win", "A", -1) + attach("manager", "win", "B");
    // Binding the bound renderer again does nothing only while the widget is started; the row that
    // binds it again before a start expects an attach.
    QTest::newRow("same renderer again while started")
        << started << QStringList{"renderer=A"} << QStringList{};
    QTest::newRow("null renderer stops")
        << started << QStringList{"viewid=3", "renderer=null", "startup"}
        << release("manager", "win", "A", 3) + attach("manager", "win", "null");
    QTest::newRow("null renderer when none is bound")
        << QStringList{"manager"} << QStringList{"renderer=null"} << QStringList{};
    // One attach for two calls: StartUp() on a started widget must not attach the window again.
    QTest::newRow("StartUp twice") << QStringList{"manager"} << QStringList{"startup", "startup"}
                                   << attach("manager", "win", "null");
    QTest::newRow("StartUp after a renderer started it")
        << started << QStringList{"startup"} << QStringList{};
    QTest::newRow("StartUp without a manager")
        << QStringList{} << QStringList{"startup"} << QStringList{};
    QTest::newRow("renderer after an explicit StartUp")
        << QStringList{"manager", "startup"} << QStringList{"renderer=A"}
        << release("manager", "win", "null", 0) + attach("manager", "win", "A");
    QTest::newRow("shutdown with renderer, view 3")
        << started << QStringList{"viewid=3", "shutdown"}
        << release("manager", "win", "A", 3) + detach("manager", "win");
    QTest::newRow("shutdown with renderer, no view")
        << started << QStringList{"viewid=-1", "shutdown"}
        << release("manager", "win", "A", -1) + detach("manager", "win");
    // The added "startup" reveals what the widget still holds after shutdown(): the manager is
    // kept, since it gets the attach, but the attach names no renderer.
    QTest::newRow("shutdown forgets the renderer")
        << started << QStringList{"shutdown", "startup"}
        << release("manager", "win", "A", 0) + detach("manager", "win")
               + attach("manager", "win", "null");
    QTest::newRow("shutdown with manager, no renderer")
        << QStringList{"manager", "startup"} << QStringList{"shutdown"} << detach("manager", "win");
    // A bound manager is enough for shutdown() to detach the window, even though nothing was
    // attached before. A manager therefore has to accept a detach for a window it does not know.
    QTest::newRow("shutdown of a never started widget")
        << QStringList{"manager"} << QStringList{"shutdown"} << detach("manager", "win");
    QTest::newRow("shutdown without manager")
        << QStringList{} << QStringList{"shutdown"} << QStringList{};
    QTest::newRow("shutdown after unbinding the manager")
        << QStringList{"manager", "renderer=A", "manager=null"} << QStringList{"shutdown"}
        << QStringList{};
    // The second half equals a first binding: shutdown() dropped A, so the release before B names
    // null.
    QTest::newRow("restart after shutdown")
        << started << QStringList{"shutdown", "renderer=B"}
        << release("manager", "win", "A", 0) + detach("manager", "win")
               + release("manager", "win", "null", 0) + attach("manager", "win", "B");
    // A manager that arrives after the renderer is only stored. The two rows after this one show
    // what starts the widget then: StartUp(), or binding the same renderer once more.
    QTest::newRow("renderer before the manager")
        << QStringList{} << QStringList{"renderer=A", "manager"} << QStringList{};
    // Only an attach is expected: StartUp() does not begin with the release that a first renderer
    // binding makes.
    QTest::newRow("renderer before the manager, then StartUp")
        << QStringList{"renderer=A", "manager"} << QStringList{"startup"}
        << attach("manager", "win", "A");
    QTest::newRow("renderer before the manager, then the same renderer")
        << QStringList{"renderer=A", "manager"} << QStringList{"renderer=A"}
        << attach("manager", "win", "A");
    QTest::newRow("replacing the manager of a widget not started only stores it")
        << QStringList{"renderer=A"} << QStringList{"manager", "manager=other", "manager=null"}
        << QStringList{};
    // The renderer moves along: the old manager gets the release with its view 3, then the new one
    // attaches the same window with A.
    QTest::newRow("manager replaced while started, view 3")
        << started << QStringList{"viewid=3", "manager=other"}
        << release("manager", "win", "A", 3) + attach("other", "win", "A");
    QTest::newRow("manager replaced while started, no view")
        << started << QStringList{"viewid=-1", "manager=other"}
        << release("manager", "win", "A", -1) + attach("other", "win", "A");
    QTest::newRow("manager replaced after an explicit StartUp")
        << QStringList{"manager", "startup"} << QStringList{"manager=other"}
        << release("manager", "win", "null", 0) + attach("other", "win", "null");
    QTest::newRow("same manager again while started")
        << started << QStringList{"manager"} << QStringList{};
    // After the change, shutdown() must reach only the new manager; the old one had its last call
    // when it was replaced.
    QTest::newRow("shutdown after replacing the manager")
        << started << QStringList{"manager=other", "shutdown"}
        << release("manager", "win", "A", 0) + attach("other", "win", "A")
               + release("other", "win", "A", 0) + detach("other", "win");
    // The list ends with the release because neither later word starts the widget: StartUp() finds
    // no manager, and binding the manager again only stores it.
    QTest::newRow("manager unbound while started stops")
        << started << QStringList{"viewid=3", "manager=null", "startup", "manager"}
        << release("manager", "win", "A", 3);
    // Unlike shutdown(), unbinding the manager keeps the renderer, so StartUp() attaches A though
    // the script never binds it again.
    QTest::newRow("manager unbound, then bound again and started")
        << started << QStringList{"manager=null", "manager", "startup"}
        << release("manager", "win", "A", 0) + attach("manager", "win", "A");
    QTest::newRow("manager unbound, then bound again and the renderer bound again")
        << started << QStringList{"manager=null", "manager=other", "renderer=A"}
        << release("manager", "win", "A", 0) + attach("other", "win", "A");
    // The release comes with "destroy", while the old window can still be named, and the attach
    // with "create". The widget stays started in between.
    QTest::newRow("window recreated while started, view 3")
        << started << QStringList{"viewid=3", "destroy", "create"}
        << release("manager", "win", "A", 3) + attach("manager", "win2", "A");
    QTest::newRow("window recreated twice")
        << started << QStringList{"viewid=-1", "destroy", "create", "destroy", "create"}
        << release("manager", "win", "A", -1) + attach("manager", "win2", "A")
               + release("manager", "win2", "A", -1) + attach("manager", "win3", "A");
    // A widget that is not started makes no calls when its window is replaced. The later binding
    // must name win2, so a window id remembered from before would fail here.
    QTest::newRow("window recreated while not started")
        << QStringList{"manager"} << QStringList{"destroy", "create", "renderer=A"}
        << release("manager", "win2", "null", 0) + attach("manager", "win2", "A");
    QTest::newRow("window recreated after an explicit StartUp")
        << QStringList{"manager", "startup"} << QStringList{"destroy", "create"}
        << release("manager", "win", "null", 0) + attach("manager", "win2", "null");
    QTest::newRow("shutdown after the window was recreated")
        << started << QStringList{"destroy", "create", "shutdown"}
        << release("manager", "win", "A", 0) + attach("manager", "win2", "A")
               + release("manager", "win2", "A", 0) + detach("manager", "win2");
    // Nothing is attached while there is no window. When the new one comes, it goes to the manager
    // bound at that moment, so the old manager gets no second attach.
    QTest::newRow("manager replaced while the window is gone")
        << started << QStringList{"destroy", "manager=other", "create"}
        << release("manager", "win", "A", 0) + attach("other", "win2", "A");
    QTest::newRow("manager unbound while the window is gone")
        << started << QStringList{"destroy", "manager=null", "create"}
        << release("manager", "win", "A", 0);
    // Without a native window no call names one: the manager never hears of
    // a window 0.
    QTest::newRow("shutdown while the window is gone")
        << started << QStringList{"viewid=-1", "destroy", "shutdown", "create"}
        << release("manager", "win", "A", -1);
    // B is attached by "create", as the widget was still started. The "startup" at the end must
    // add nothing.
    QTest::newRow("renderer bound while the window is gone")
        << started << QStringList{"viewid=-1", "destroy", "renderer=B", "create", "startup"}
        << release("manager", "win", "A", -1) + attach("manager", "win2", "B");
    // The first "shutdown" makes no call: the release already came with "destroy", and there is no
    // window to detach. The next binding and StartUp() are only remembered, until "create"
    // attaches win2 with A.
    QTest::newRow("started while the window is gone, attached when it comes")
        << started
        << QStringList{"destroy", "shutdown", "renderer=A", "startup", "create", "shutdown"}
        << release("manager", "win", "A", 0) + attach("manager", "win2", "A")
               + release("manager", "win2", "A", 0) + detach("manager", "win2");
    // With no window, GetViewId() gives -1 without a lookup in the log. The "shutdown" takes back
    // the waiting start, so "create" attaches nothing.
    QTest::newRow("started and stopped while the window is gone")
        << QStringList{"manager"}
        << QStringList{"destroy", "startup", "viewid", "shutdown", "create"}
        << QStringList{"GetViewId -> -1"};
    // The waiting start passes to the new manager; the first one has nothing to release and hears
    // nothing.
    QTest::newRow("manager replaced while started and the window is gone")
        << QStringList{"manager"} << QStringList{"destroy", "startup", "manager=other", "create"}
        << attach("other", "win2", "null");
    // Qt may replace a top-level's native window when its flags change (X11
    // does for staying on top), and a child's native window then dies with
    // the old one: a child takes a new window after every change, on every
    // platform. A top-level widget keeps its window unless Qt replaced it.
    // Qt's offscreen and windows platforms keep the native windows when
    // window flags change: the manager sees no call.
    QTest::newRow("window flags of the window holding the widget changed")
        << started << QStringList{"reparent", "show", "viewid=3", "flags", "viewid"}
        << lookup("manager", "win") + QStringList{"GetViewId -> 3"};
    QTest::newRow("window flags changed while not started")
        << QStringList{"manager"} << QStringList{"reparent", "show", "flags", "renderer=A"}
        << release("manager", "win", "null", 0) + attach("manager", "win", "A");
    QTest::newRow("window flags of a top-level widget changed")
        << started << QStringList{"show", "flags", "flags", "viewid"}
        << lookup("manager", "win") + QStringList{"GetViewId -> 0"};
    // The "viewid" at the end makes the log name the widget's present window: a lookup for win2
    // would show that reparenting had replaced it.
    QTest::newRow("reparenting keeps the window")
        << started << QStringList{"reparent", "viewid"}
        << lookup("manager", "win") + QStringList{"GetViewId -> 0"};
    // The widget is not started here, yet the manager is asked and its 7 is handed on unchanged.
    QTest::newRow("GetViewId asks the manager")
        << QStringList{"manager", "viewid=7"} << QStringList{"viewid"}
        << lookup("manager", "win") + QStringList{"GetViewId -> 7"};
    // Without a manager the answer is -1, and no lookup may reach the one that was unbound.
    QTest::newRow("GetViewId after unbinding the manager")
        << QStringList{"manager", "renderer=A", "manager=null"} << QStringList{"viewid"}
        << QStringList{"GetViewId -> -1"};
}

void WidgetCoreTest::callSequences()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);

    WidgetDriver driver;
    driver.run(setup);
    driver.log().clear();
    driver.run(script);
    // The whole list is compared, so an extra call or a different order fails just as a missing
    // call does.
    QCOMPARE(driver.log().calls(), expected);
}

namespace {
// A manager whose first AttachWindow has Qt replace the widget's native
// window, as a host that changes its window's flags there may.
class ReplacingManager : public RecordingManager
{
public:
    ReplacingManager(CallLog &log, RecreatableWidget &widget)
        : RecordingManager(log)
        , m_widget(widget)
    {
    }

    void AttachWindow(WId window) override
    {
        // Logged before the window is replaced, so that this attach stands ahead of the calls that
        // the replacement causes.
        RecordingManager::AttachWindow(window);
        // The flag is cleared before the window is replaced, because the new window brings another
        // AttachWindow. Were it still set then, each attach would replace the window again without
        // end.
        if (std::exchange(m_replaceNext, false)) {
            // Both calls run while the widget is still inside its own attach, so its handling of a
            // lost and a new window is entered from within that operation.
            m_widget.destroy();
            m_widget.create();
        }
    }

private:
    RecreatableWidget &m_widget;
    bool m_replaceNext = true;
};
} // namespace

void WidgetCoreTest::windowReplacedInsideAttachWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("binding the renderer") << "renderer";
    QTest::newRow("StartUp") << "startup";
    QTest::newRow("moving to the manager") << "manager";
}

// The attach finishes with the window it began with; the widget then hands
// the manager the new window in place of it, and renders there.
void WidgetCoreTest::windowReplacedInsideAttachWindow()
{
    using namespace CallSequences;
    QFETCH(QString, how);
    CallLog log;
    RecordingManager first(log, QStringLiteral("first"));
    RecordingRenderer renderer(log, QStringLiteral("A"));
    RecreatableWidget widget;
    new WindowNamer(log, &widget);
    // Starts replacing with the first AttachWindow it gets, so each branch below must bring about
    // its first attach through the operation named by the row.
    ReplacingManager manager(log, widget);

    QStringList expected;
    if (how == QLatin1String("renderer")) {
        widget.SetD3D11Manager(&manager);
        widget.SetD3D11CallbackInterface(&renderer);
        // Binding the renderer last gives the usual release without a renderer first. The
        // "startup" branch leaves the list empty, since StartUp() only attaches.
        expected = release("manager", "win", "null", 0);
    } else if (how == QLatin1String("startup")) {
        widget.SetD3D11CallbackInterface(&renderer);
        widget.SetD3D11Manager(&manager);
        widget.StartUp();
    } else {
        widget.SetD3D11Manager(&first);
        widget.SetD3D11CallbackInterface(&renderer);
        // Drops the calls of the start with the first manager, so that the log begins with the
        // move to the replacing one.
        log.clear();
        widget.SetD3D11Manager(&manager);
        expected = release("first", "win", "A", 0);
    }
    // The same ending for all three ways: win is attached in full, released with view 0, and win2
    // takes its place. A widget that reacted to the new window at once would put the release in
    // the middle of the first attach.
    expected += attach("manager", "win", "A") + release("manager", "win", "A", 0)
                + attach("manager", "win2", "A");
    QCOMPARE(log.calls(), expected);

    log.clear();
    QPaintEvent paint(widget.rect());
    // Sends the paint event straight to the widget, which is never shown here. A single render for
    // win2 proves that the old window id is no longer used.
    QCoreApplication::sendEvent(&widget, &paint);
    QCOMPARE(log.calls(), QStringList{render("manager", "win2")});
    // Locals are destroyed in reverse order, the manager before the widget, so the widget has to
    // let go of it here.
    widget.shutdown();
}

void WidgetCoreTest::getViewIdWithoutManager()
{
    DirectX11Widget widget;
    QCOMPARE(widget.GetViewId(), -1);
    CallLog log;
    RecordingRenderer renderer(log, QStringLiteral("A"));
    widget.SetD3D11CallbackInterface(&renderer);
    QCOMPARE(widget.GetViewId(), -1);
    // Without a manager the renderer is only stored: neither binding it nor asking for the view id
    // may call it.
    QVERIFY(log.calls().isEmpty());
}

void WidgetCoreTest::callsThatDoNothingWarn_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QByteArray>("warning");

    QTest::newRow("StartUp without a manager")
        << QStringList{} << QStringList{"startup"}
        << QByteArray(WidgetFacts::startUpWithoutManagerWarning);
    QTest::newRow("StartUp after unbinding the manager")
        << QStringList{"manager", "renderer=A", "manager=null"} << QStringList{"startup"}
        << QByteArray(WidgetFacts::startUpWithoutManagerWarning);
    QTest::newRow("negative interval")
        << QStringList{} << QStringList{"interval=-5"} << WidgetFacts::negativeIntervalWarning(-5);
}

// The driver expects each warning where the widget must give it; here each
// comes once for each such call, and the call changes nothing.
void WidgetCoreTest::callsThatDoNothingWarn()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, script);
    QFETCH(QByteArray, warning);

    WidgetDriver driver;
    driver.run(setup);
    driver.log().clear();
    // Created after the setup has run, so that only messages from the script are counted.
    MessageRecorder messages;
    driver.run(script);
    // Run twice to catch a warning that is given only the first time.
    driver.run(script);
    const QString expected = QString::fromLatin1(warning);
    // The extra parentheses keep the comma between the braces from splitting the macro's argument.
    QCOMPARE(messages.takeMessages(), (QStringList{expected, expected}));
    QVERIFY(driver.log().calls().isEmpty());
    // For the row with -5 this shows that the refused interval was not stored; in the other rows
    // nothing sets one.
    QCOMPARE(driver.widget().updateInterval(), WidgetFacts::defaultUpdateIntervalMs);
}

void WidgetCoreTest::allowedOrdersAreSilent_data()
{
    QTest::addColumn<QStringList>("script");

    QTest::newRow("renderer before the manager, then StartUp")
        << QStringList{"renderer=A", "manager", "startup"};
    QTest::newRow("renderer before the manager, then the renderer again")
        << QStringList{"renderer=A", "manager", "renderer=A"};
    QTest::newRow("StartUp twice") << QStringList{"manager", "startup", "startup"};
    QTest::newRow("shutdown without a manager") << QStringList{"renderer=A", "shutdown"};
    QTest::newRow("shutdown after the manager was unbound")
        << QStringList{"manager", "renderer=A", "manager=null", "shutdown"};
    QTest::newRow("renderer bound while the window is gone")
        << QStringList{"manager", "destroy", "renderer=A", "create", "startup"};
    // Zero is the lowest interval allowed: only negative values are refused with a warning.
    QTest::newRow("interval 0") << QStringList{"interval=0"};
}

// Orders the widget allows make no warning, nor does destroying a widget
// whose manager the host unbound first.
void WidgetCoreTest::allowedOrdersAreSilent()
{
    QFETCH(QStringList, script);
    MessageRecorder messages;
    {
        // The inner block destroys the driver before the messages are read, so that a warning
        // given during destruction counts too.
        WidgetDriver driver;
        driver.run(script);
    }
    QCOMPARE(messages.takeMessages(), QStringList());
}

QTEST_MAIN(WidgetCoreTest)
#include "tst_widgetcore.moc"
