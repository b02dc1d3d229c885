/*
 * Checks the Designer plugin at three levels: the object called directly, the XML fragment it
 * returns, and the built module loaded through QPluginLoader. The tests share no state, since each
 * one makes its own plugin object. A function ending in _data fills the rows that Qt Test feeds
 * one by one to the function of the same name, which reads them with QFETCH. findWidget() reads
 * both the fragment and the hosts' saved forms, so the two sides are compared by the same rules.
 */
#include "support/EventLoop.h"
#include "support/MessageRecorder.h"
#include "support/WidgetFacts.h"

#include "DirectX11WidgetPlugin.h"

#include <DirectX11Widget.h>

#include <QtCore/qfile.h>
#include <QtCore/qpluginloader.h>
#include <QtCore/qxmlstream.h>
#include <QtGui/qscreen.h>
#include <QtTest/qtest.h>
#include <QtUiPlugin/customwidget.h>

#include <memory>

// The Designer description of the widget: its answers, its meta-object, the
// UI fragment byte for byte, its factory, and the module that Designer loads.
class DesignerPluginTest : public QObject
{
    Q_OBJECT

private slots:
    void answers();
    void domXmlIsExact();
    void domXmlDescribesTheDefaultInstance();
    void hostFormHoldsTheDefaultInstance_data();
    void hostFormHoldsTheDefaultInstance();
    void metaObject();
    void metacast_data();
    void metacast();
    void initializeOnce();
    void createWidget_data();
    void createWidget();
    void designerLoadsTheModule();
};

void DesignerPluginTest::answers()
{
    DirectX11WidgetPlugin plugin;
    QCOMPARE(plugin.name(), QStringLiteral("DirectX11Widget"));
    QCOMPARE(plugin.group(), QStringLiteral("Display Widgets [Examples]"));
    // A QString can be empty without being null. The tool tip and the help text must be empty but
    // not null, while the code template below must be null.
    QVERIFY(plugin.toolTip().isEmpty());
    QVERIFY(!plugin.toolTip().isNull());
    QVERIFY(plugin.whatsThis().isEmpty());
    QVERIFY(!plugin.whatsThis().isNull());
    QCOMPARE(plugin.includeFile(), QStringLiteral("DirectX11Widget.h"));
    QVERIFY(plugin.icon().isNull());
    QCOMPARE(plugin.isContainer(), false);
    QVERIFY(plugin.codeTemplate().isNull());
    QCOMPARE(plugin.isInitialized(), false);
}

void DesignerPluginTest::domXmlIsExact()
{
    // One space of indentation per level; the toolTip and whatsThis start
    // tags keep a space before '>'.
    const QList<QPair<int, QByteArray>> lines{
        {0, "<ui language=\"c++\">"},
        {1, "<widget class=\"DirectX11Widget\" name=\"directX11Widget\">"},
        {2, "<property name=\"geometry\">"},
        {3, "<rect>"},
        {4, "<x>0</x>"},
        {4, "<y>0</y>"},
        {4, "<width>120</width>"},
        {4, "<height>100</height>"},
        {3, "</rect>"},
        {2, "</property>"},
        {2, "<property name=\"toolTip\" >"},
        {3, "<string>A DirectX 11 view</string>"},
        {2, "</property>"},
        {2, "<property name=\"whatsThis\" >"},
        {3, "<string>The DirectX 11 Widget.</string>"},
        {2, "</property>"},
        {1, "</widget>"},
        {0, "</ui>"},
    };
    // Each entry becomes its level in spaces, its text and a newline, so the x element at level 4
    // is indented by four spaces. The last entry ends in a newline too.
    QByteArray expected;
    for (const auto &line : lines)
        expected += QByteArray(line.first, ' ') + line.second + '\n';

    const QByteArray actual = DirectX11WidgetPlugin().domXml().toUtf8();
    QCOMPARE(actual, expected);
    // The table has 18 entries with one newline each.
    QCOMPARE(actual.count('\n'), 18);
    QVERIFY(!actual.contains('\r'));
    QVERIFY(!actual.contains('\t'));
}

void DesignerPluginTest::domXmlDescribesTheDefaultInstance()
{
    QXmlStreamReader xml(DirectX11WidgetPlugin().domXml());
    QStringList properties;
    QString geometry;
    QStringList strings;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // readElementText() moves the reader on to the matching end tag. A width of 120 and a
        // height of 100 build up "120 100 ", trailing space included, as compared below.
        if (xml.name() == QLatin1String("property"))
            properties << xml.attributes().value(QLatin1String("name")).toString();
        else if (xml.name() == QLatin1String("width") || xml.name() == QLatin1String("height"))
            geometry += xml.readElementText() + QLatin1Char(' ');
        else if (xml.name() == QLatin1String("string"))
            strings << xml.readElementText();
    }
    // atEnd() is also true after a parse error, so without this check a malformed fragment would
    // show up only as missing values.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(properties, (QStringList{"geometry", "toolTip", "whatsThis"}));
    QCOMPARE(geometry, QStringLiteral("120 100 "));
    QCOMPARE(strings, (QStringList{"A DirectX 11 view", "The DirectX 11 Widget."}));
}

namespace {
// What findWidget() collects; an empty className means that no element matched.
struct FormWidget
{
    QString className;
    QString name;
    QStringList strings;
};

// The first widget element of the class in a form or a fragment, with the
// texts of its string properties.
FormWidget findWidget(QXmlStreamReader &xml, const QString &className)
{
    FormWidget found;
    // The number of open elements counted from the matched widget down. It is 0 before the match
    // and again after the widget's end tag, so strings elsewhere in the form are left out.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // className doubles as the found flag: a second widget of the class does not replace the
        // first, and one nested inside it counts as an ordinary child.
        if (found.className.isEmpty() && xml.isStartElement()
            && xml.name() == QLatin1String("widget")
            && xml.attributes().value(QLatin1String("class")) == className) {
            found.className = className;
            found.name = xml.attributes().value(QLatin1String("name")).toString();
            depth = 1;
        } else if (depth > 0 && xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("string")) {
                found.strings << xml.readElementText();
                // readElementText() has consumed the string's end tag, so the branch below never
                // sees it and the level is taken back here. Widget, property and string count 1,
                // 2, 3, then 2 here, 1 after the property and 0 after the widget. Without this
                // step, strings after the widget would be collected as well.
                --depth;
            }
        } else if (depth > 0 && xml.isEndElement()) {
            --depth;
        }
    }
    return found;
}
} // namespace

void DesignerPluginTest::hostFormHoldsTheDefaultInstance_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("CMake host") << QStringLiteral("consumer/HostForm.ui");
    QTest::newRow("qmake host") << QStringLiteral("form-consumer/HostDialog.ui");
}

void DesignerPluginTest::hostFormHoldsTheDefaultInstance()
{
    QFETCH(QString, form);
    // uic declares a member named after the object in the form's class, so an
    // object named like its class changes what the class name means there and
    // the form does not compile.
    QXmlStreamReader fragment(DirectX11WidgetPlugin().domXml());
    const FormWidget instance = findWidget(fragment, QStringLiteral("DirectX11Widget"));
    QVERIFY2(!fragment.hasError(), qPrintable(fragment.errorString()));
    // An empty name also covers a fragment in which no widget matched.
    QVERIFY(!instance.name.isEmpty());
    QVERIFY2(instance.name != instance.className, qPrintable(instance.name));

    // The package tests' hosts hold the widget as Designer saves a new
    // instance, and compile their forms.
    QFile file(QStringLiteral(TESTS_SOURCE_DIR "/") + form);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QXmlStreamReader saved(&file);
    const FormWidget widget = findWidget(saved, instance.className);
    QVERIFY2(!saved.hasError(), qPrintable(saved.errorString()));
    // Only the name and the string texts, in their order, must agree. The geometry is not
    // compared, so a host may lay the widget out as it likes.
    QCOMPARE(widget.name, instance.name);
    QCOMPARE(widget.strings, instance.strings);
}

void DesignerPluginTest::metaObject()
{
    const QMetaObject &meta = DirectX11WidgetPlugin::staticMetaObject;
    QCOMPARE(meta.className(), "DirectX11WidgetPlugin");
    QCOMPARE(meta.superClass(), &QObject::staticMetaObject);
    // The count includes inherited methods and the offset is the number inherited, so equality
    // means that the class adds none of its own. The checks below work the same way.
    QCOMPARE(meta.methodCount(), meta.methodOffset());
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    QCOMPARE(meta.classInfoCount(), meta.classInfoOffset());
}

void DesignerPluginTest::metacast_data()
{
    QTest::addColumn<QByteArray>("name");
    // The answer names the expected pointer: "object" for the QObject base, "interface" for the
    // Designer interface base, "null" for no match.
    QTest::addColumn<QString>("answer");

    QTest::newRow("null") << QByteArray() << "null";
    QTest::newRow("class") << QByteArray("DirectX11WidgetPlugin") << "object";
    QTest::newRow("interface") << QByteArray("QDesignerCustomWidgetInterface") << "interface";
    // The IID is the name that qobject_cast to an interface type passes to qt_metacast().
    QTest::newRow("interface id") << QByteArray(QDesignerCustomWidgetInterface_iid) << "interface";
    QTest::newRow("QObject") << QByteArray("QObject") << "object";
    QTest::newRow("the widget") << QByteArray("DirectX11Widget") << "null";
    QTest::newRow("the collection")
        << QByteArray("QDesignerCustomWidgetCollectionInterface") << "null";
}

void DesignerPluginTest::metacast()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, answer);

    DirectX11WidgetPlugin plugin;
    void *expected = nullptr;
    if (answer == QLatin1String("object"))
        expected = static_cast<QObject *>(&plugin);
    else if (answer == QLatin1String("interface"))
        expected = static_cast<QDesignerCustomWidgetInterface *>(&plugin);
    // The two bases must lie at different addresses, or the comparison below could not tell a
    // pointer to the wrong base from the right one.
    QVERIFY(static_cast<void *>(static_cast<QObject *>(&plugin))
            != static_cast<void *>(static_cast<QDesignerCustomWidgetInterface *>(&plugin)));
    // constData() of a null QByteArray is still a valid pointer, so the null row has to be turned
    // into nullptr here.
    QCOMPARE(plugin.qt_metacast(name.isNull() ? nullptr : name.constData()), expected);
}

void DesignerPluginTest::initializeOnce()
{
    DirectX11WidgetPlugin plugin;
    plugin.initialize(nullptr);
    QVERIFY(plugin.isInitialized());
    // A second call must leave the flag set rather than toggle it. Both calls pass a null form
    // editor.
    plugin.initialize(nullptr);
    QVERIFY(plugin.isInitialized());
}

void DesignerPluginTest::createWidget_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("no parent") << false;
    QTest::newRow("with parent") << true;
}

void DesignerPluginTest::createWidget()
{
    QFETCH(bool, withParent);
    // Made before the plugin and the widget, so that warnings from their creation count too.
    MessageRecorder messages;
    DirectX11WidgetPlugin plugin;
    QWidget parent;
    parent.resize(300, 200);

    // Declared after parent and so destroyed before it: the widget leaves its parent's list of
    // children, and the parent does not delete it a second time.
    std::unique_ptr<QWidget> created(plugin.createWidget(withParent ? &parent : nullptr));
    auto *widget = qobject_cast<DirectX11Widget *>(created.get());
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), withParent ? &parent : nullptr);
    QCOMPARE(widget->isWindow(), !withParent);
    // internalWinId() reports the native window without making one; winId() would create it and
    // the check would prove nothing.
    QVERIFY(widget->internalWinId() != 0);
    QCOMPARE(widget->GetViewId(), -1);

    // Unbound and not started: it shows the fallback panel.
    QWidget *window = withParent ? &parent : widget;
    widget->setGeometry(0, 0, 200, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    deliverPostedEvents();
    QVERIFY(!widget->testAttribute(Qt::WA_PaintOnScreen));
    // Reads the pixels from the screen instead of having the widget repaint into a picture. The
    // point (1, 1) is clear of the message, whose baseline starts at (16, 32), so it must be plain
    // grey.
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    QCOMPARE(shot.pixelColor(widget->mapTo(window, QPoint(1, 1))), WidgetFacts::panelGrey());
    QVERIFY2(messages.takeMessages().isEmpty(), "no warnings");
}

void DesignerPluginTest::designerLoadsTheModule()
{
    QPluginLoader loader(QStringLiteral(DESIGNER_MODULE_PATH));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    QCOMPARE(loader.metaData().value(QLatin1String("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));

    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY(collection);
    const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
    QCOMPARE(widgets.size(), 1);
    // The library's description, with the widget's icon for Designer's
    // widget box in place of the description's null one.
    QDesignerCustomWidgetInterface *description = widgets.first();
    // A plugin object made directly gives the reference answers, so a change to the library's
    // texts needs no second edit here.
    DirectX11WidgetPlugin library;
    QCOMPARE(description->name(), library.name());
    QCOMPARE(description->group(), library.group());
    QCOMPARE(description->toolTip(), library.toolTip());
    QCOMPARE(description->whatsThis(), library.whatsThis());
    QCOMPARE(description->includeFile(), library.includeFile());
    QCOMPARE(description->isContainer(), library.isContainer());
    QCOMPARE(description->domXml(), library.domXml());
    QCOMPARE(description->codeTemplate().isNull(), library.codeTemplate().isNull());
    // An icon can be non-null and still have no image to show, so the test asks it for a pixmap.
    QVERIFY(!description->icon().pixmap(22, 22).isNull());
    // Has to be read before initialize() below, which sets it.
    QCOMPARE(description->isInitialized(), false);
    description->initialize(nullptr);
    QCOMPARE(description->isInitialized(), true);

    std::unique_ptr<QWidget> widget(description->createWidget(nullptr));
    QVERIFY(widget);
    QCOMPARE(widget->metaObject()->className(), "DirectX11Widget");
    // qobject_cast compares meta-object addresses, not names, so this also shows that the module
    // and the test share one DirectX11Widget class. A second copy of it would pass the name check
    // above and fail here.
    QVERIFY(qobject_cast<DirectX11Widget *>(widget.get()));
}

// Makes the QApplication that the widget tests need. The .moc file is included after it because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(DesignerPluginTest)
#include "tst_designerplugin.moc"
