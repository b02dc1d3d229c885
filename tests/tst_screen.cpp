#include "support/BookkeepingManager.h"
#include "support/EventLoop.h"
#include "support/GridRenderer.h"
#include "support/MessageRecorder.h"
#include "support/RecreatableWidget.h"
#include "support/ScreenFixture.h"
#include "support/ScreenImage.h"
#include "support/SolidRenderer.h"
#include "support/ViewPlaces.h"
#include "support/WidgetFacts.h"
#include "support/WidgetPicture.h"

#include <DirectX11Widget.h>
#include <common/StandInManagerBase.h>

#include <QtGui/qguiapplication.h>
#include <QtGui/qregion.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qscrollarea.h>
#include <QtWidgets/qscrollbar.h>

#include <algorithm>
#include <memory>

using ScreenImage::describe;
using ScreenImage::differences;
using ScreenImage::isFilledWith;
using ScreenImage::showsPanel;
using ViewPlaces::Place;

// What a person sees of the widget, on the platform's screen (ScreenFixture):
// on X11 under Xvfb with the stand-in's CPU frames, and in the Windows build
// under Wine with Direct3D 11 frames. The panel, frames and the panel again;
// frames at the window's size after a resize and after Qt recreates the
// native window; pictures (grab() and render()) that hold the view's frame
// and no other window's pixels; and the frame kept, with the manager's books
// in order, when the top-level's window flags change wherever the view sits.
class ScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelThenFramesThenPanel_data();
    void panelThenFramesThenPanel();
    void resizeGivesFramesAtTheNewClientSize_data();
    void resizeGivesFramesAtTheNewClientSize();
    void recreatedWindowShowsTheFrame_data();
    void recreatedWindowShowsTheFrame();
    void picturesShowWhatTheScreenShows_data();
    void picturesShowWhatTheScreenShows();
    void picturesHoldOnlyWhatShowsTheView_data();
    void picturesHoldOnlyWhatShowsTheView();
    void picturesOfAnUnseenFrameAreNeutral_data();
    void picturesOfAnUnseenFrameAreNeutral();
    void picturesOfAViewNeverShown_data();
    void picturesOfAViewNeverShown();
    void picturesComeFromTheFrameReader_data();
    void picturesComeFromTheFrameReader();
    void windowFlagsChangesKeepTheFrame_data();
    void windowFlagsChangesKeepTheFrame();
    void windowFlagsChangesKeepTheFrameInContainers_data();
    void windowFlagsChangesKeepTheFrameInContainers();
    void windowFlagsSetBeforeTheFirstShow_data();
    void windowFlagsSetBeforeTheFirstShow();
    void windowFlagsChangedInsideAttachWindow_data();
    void windowFlagsChangedInsideAttachWindow();
    void aDockFloatedAgainKeepsTheFrame_data();
    void aDockFloatedAgainKeepsTheFrame();
    void viewDestroyedInsideAFlagsChange_data();
    void viewDestroyedInsideAFlagsChange();

private:
    enum class FirstPaint { Strict, AskedForAgain };
    bool show(Place place, FirstPaint firstPaint = FirstPaint::AskedForAgain,
              QObject *topLevelFilter = nullptr);
    void startRendering(tavrin::dx11::Direct3D11CallbackInterface *renderer, bool continuous);
    WId liveWindow() const;
    QImage shot() const { return m_screen->grab(viewOnScreen()); }
    QRect viewOnScreen() const { return QRect(m_view->mapToGlobal(QPoint(0, 0)), m_view->size()); }
    QRegion toView(const QRect &global) const;
    struct Expected
    {
        const char *part;
        QRegion region;
        QColor colour;
    };
    QString pictureFaults(const QList<Expected> &expected) const;
    QString pictureFaults(const QRegion &neutral, const QColor &elsewhere) const;
    void expectOnlyTheViewsPixels(const QList<QPair<const char *, WidgetPicture::Kind>> &kinds);
    QString booksAfterShutdown() const;
    QString stepFaults(const QString &step, const QColor &colour) const;
    void expectStep(const QString &step, const QColor &colour);

    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<ScreenFixture> m_screen;
    std::unique_ptr<BookkeepingManager> m_books;
    // Renderers outlive the window: a failing check returns before cleanup().
    std::unique_ptr<SolidRenderer> m_renderer;
    GridRenderer m_grid;
    std::unique_ptr<QWidget> m_window;
    DirectX11Widget *m_view = nullptr;
};

namespace {
const QColor frameColour(200, 30, 160);
const QColor laterFrameColour(40, 180, 90);
const QColor coverColour(20, 90, 220);

// A row for each place, in a column "place".
void addPlaceRows(const QList<Place> &places)
{
    QTest::addColumn<Place>("place");
    for (const Place place : places)
        QTest::addRow("%s", ViewPlaces::name(place)) << place;
}

class RecreatableWindow : public QWidget
{
public:
    using QWidget::create;
    using QWidget::destroy;
};

// A window of the host's own in one colour, to lie over the view. Without a
// frame: Qt 6 under Wine does not count the frame that Wine draws in
// frameGeometry().
void paintSolid(QWidget *widget, const QColor &colour)
{
    widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The grid at the frame's own size: border on the last column and row,
// one-pixel lines every lineSpacing pixels.
bool showsGrid(const QImage &shot)
{
    if (shot.isNull())
        return false;
    const int middle = shot.height() / 2;
    const QColor line = GridRenderer::line();
    const QColor background = GridRenderer::background();
    if (shot.pixelColor(0, 0) != line || shot.pixelColor(shot.width() - 1, middle) != line
        || shot.pixelColor(shot.width() / 2, shot.height() - 1) != line
        || shot.pixelColor(shot.width() - 2, middle) != background)
        return false;
    for (int x = GridRenderer::lineSpacing; x < shot.width() - 2; x += GridRenderer::lineSpacing) {
        if (shot.pixelColor(x, middle) != line || shot.pixelColor(x - 1, middle) != background
            || shot.pixelColor(x + 1, middle) != background)
            return false;
    }
    return true;
}

QString flagsName(Qt::WindowFlags flags)
{
    return QStringLiteral("flags 0x%1").arg(quint32(flags), 0, 16);
}
} // namespace

void ScreenTest::initTestCase()
{
    const QString unavailability = ScreenFixture::unavailability();
    if (!unavailability.isEmpty())
        QSKIP(qPrintable(unavailability));
    const QString fault = ScreenFixture::fault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void ScreenTest::init()
{
    m_messages.reset(new MessageRecorder);
    m_screen.reset(new ScreenFixture);
    ScreenFixture *screen = m_screen.get();
    m_books.reset(new BookkeepingManager(m_screen->manager(),
                                         [screen](WId window) { return screen->isAlive(window); }));
    m_renderer.reset(new SolidRenderer(frameColour));
}

void ScreenTest::cleanup()
{
    if (m_view)
        m_view->shutdown();
    m_window.reset();
    m_view = nullptr;
    // The window system's answers to this row's requests (an X error for a
    // window that no longer exists) arrive now, and are this row's.
    QGuiApplication::sync();
    m_renderer.reset();
    m_books.reset();
    m_screen.reset();
    const QStringList messages = m_messages->takeMessages();
    m_messages.reset();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

// Shows the view in its place; true once the panel is on screen, where
// every case starts: the panel that Qt paints at the first show. A
// scenario about what comes after asks Qt for one more paint when the
// panel has not come: on a loaded X server a view was once seen grey
// without its text for 10 s (1 run of about 30, a sanitizer build).
// panelThenFramesThenPanel checks the first show itself, strictly.
bool ScreenTest::show(Place place, FirstPaint firstPaint, QObject *topLevelFilter)
{
    const ViewPlaces::Built built = ViewPlaces::build(place, topLevelFilter);
    m_window.reset(built.topLevel);
    m_view = built.view;
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return false;
    const auto panelShown = [this] { return showsPanel(shot()); };
    if (QTest::qWaitFor(panelShown, 10000))
        return true;
    if (firstPaint == FirstPaint::Strict)
        return false;
    qInfo("the panel did not show at the first show (%s); asking for a paint",
          qPrintable(describe(shot())));
    m_view->update();
    return QTest::qWaitFor(panelShown, 10000);
}

void ScreenTest::startRendering(tavrin::dx11::Direct3D11CallbackInterface *renderer, bool continuous)
{
    m_view->SetD3D11Manager(m_books.get());
    m_view->SetD3D11CallbackInterface(renderer);
    m_view->setContinuousUpdate(continuous);
}

// The view's native window as the window system has it now. Qt's record of
// a top-level's id (QWidget::winId()) keeps the first window; the platform
// window has the live one.
WId ScreenTest::liveWindow() const
{
    const QWindow *window = m_view->windowHandle();
    return window && window->handle() ? window->winId() : 0;
}

QRegion ScreenTest::toView(const QRect &global) const
{
    return QRegion(global.intersected(viewOnScreen()).translated(-viewOnScreen().topLeft()));
}

// Takes each kind of picture and says, for each, where it does not have
// the colours expected in its parts; empty when every one is right.
QString ScreenTest::pictureFaults(const QList<Expected> &expected) const
{
    QStringList faults;
    for (const auto &kind : WidgetPicture::kinds()) {
        const QImage picture = WidgetPicture::take(m_view, kind.second);
        QStringList seen;
        for (const Expected &part : expected) {
            const QString wrong = differences(picture, part.region, part.colour);
            if (!wrong.isEmpty())
                seen << QString::fromLatin1(part.part) + QLatin1Char(' ') + wrong;
        }
        if (!seen.isEmpty())
            faults << QString::fromLatin1(kind.first) + QStringLiteral(": ")
                          + seen.join(QStringLiteral(", "));
    }
    return faults.join(QStringLiteral("; "));
}

// The neutral fill in that region, the colour in the rest of the view.
QString ScreenTest::pictureFaults(const QRegion &neutral, const QColor &elsewhere) const
{
    return pictureFaults({{"neutral part", neutral, WidgetFacts::neutralFill()},
                          {"frame part", QRegion(m_view->rect()) - neutral, elsewhere}});
}

// Not one pixel of those pictures belongs to another window, also at the
// edges of covered parts on a scaled screen: each is the frame's colour or
// the neutral fill.
void ScreenTest::expectOnlyTheViewsPixels(
    const QList<QPair<const char *, WidgetPicture::Kind>> &kinds)
{
    for (const auto &kind : kinds) {
        const QString others
            = ScreenImage::pixelsOfOtherColours(WidgetPicture::take(m_view, kind.second),
                                                {frameColour, WidgetFacts::neutralFill()});
        QVERIFY2(others.isEmpty(),
                 qPrintable(QString::fromLatin1(kind.first) + QStringLiteral(": ") + others));
    }
}

// After shutdown() every window that was attached is detached, and every
// view the manager gave out is released; empty when so.
QString ScreenTest::booksAfterShutdown() const
{
    QStringList wrong;
    if (!m_books->attachedWindows().isEmpty())
        wrong << QStringLiteral("%1 windows still attached").arg(m_books->attachedWindows().size());
    const QSet<qint32> kept = m_books->viewsGiven() - m_renderer->releasedViews();
    if (!kept.isEmpty())
        wrong << QStringLiteral("%1 views never released").arg(kept.size());
    const QString faults = m_books->faults();
    if (!faults.isEmpty())
        wrong << faults;
    return wrong.join(QStringLiteral("; "));
}

// What is wrong after a step that should end with the frame of that colour
// on screen, the view's live window the one attached window, and no call
// into a window that is not attached and alive; empty when nothing is.
QString ScreenTest::stepFaults(const QString &step, const QColor &colour) const
{
    QStringList wrong;
    const QImage screen = shot();
    if (!isFilledWith(screen, colour))
        wrong << QStringLiteral("the screen shows %1, not %2").arg(describe(screen), colour.name());
    const WId window = liveWindow();
    const QList<WId> attached = m_books->attachedWindows();
    if (attached != QList<WId>{window} || !m_screen->isAlive(window)) {
        QStringList handles;
        for (const WId each : attached)
            handles << QStringLiteral("0x%1").arg(quintptr(each), 0, 16);
        wrong << QStringLiteral("attached: [%1], the view's window 0x%2 %3")
                     .arg(handles.join(QStringLiteral(", ")))
                     .arg(quintptr(window), 0, 16)
                     .arg(m_screen->isAlive(window) ? QStringLiteral("exists")
                                                    : QStringLiteral("no longer exists"));
    }
    const QString faults = m_books->faults();
    if (!faults.isEmpty())
        wrong << faults;
    return wrong.isEmpty() ? QString()
                           : step + QStringLiteral(": ") + wrong.join(QStringLiteral("; "));
}

// Waits until the step has ended right, or has gone wrong for good: a call
// into a window that is not attached and alive cannot be taken back.
void ScreenTest::expectStep(const QString &step, const QColor &colour)
{
    QTRY_VERIFY2(stepFaults(step, colour).isEmpty() || !m_books->faults().isEmpty(),
                 qPrintable(stepFaults(step, colour)));
    const QString faults = stepFaults(step, colour);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void ScreenTest::panelThenFramesThenPanel_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("continuous");
    for (const Place place : ViewPlaces::outsideContainers()) {
        QTest::addRow("%s", ViewPlaces::name(place)) << place << false;
        QTest::addRow("%s, continuous update", ViewPlaces::name(place)) << place << true;
    }
}

void ScreenTest::panelThenFramesThenPanel()
{
    QFETCH(Place, place);
    QFETCH(bool, continuous);
    QVERIFY2(show(place, FirstPaint::Strict), qPrintable(describe(shot())));

    // Binding the renderer asks for the paint that shows the first frame.
    startRendering(m_renderer.get(), continuous);
    QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));
    QCOMPARE(m_screen->manager().lastFrame(liveWindow()).size(), m_view->size());

    // Nothing that Qt flushes afterwards paints over the frame.
    deliverPostedEvents();
    QVERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));

    // Stopping brings the panel back by itself too.
    m_view->shutdown();
    QTRY_VERIFY2(showsPanel(shot()), qPrintable(describe(shot())));
    QVERIFY(m_screen->manager().lastFrame(liveWindow()).isNull());
    const QString books = booksAfterShutdown();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

void ScreenTest::resizeGivesFramesAtTheNewClientSize_data()
{
    addPlaceRows({Place::TopLevel, Place::MainWindowLayout});
}

void ScreenTest::resizeGivesFramesAtTheNewClientSize()
{
    QFETCH(Place, place);
    QVERIFY2(show(place), qPrintable(describe(shot())));
    startRendering(&m_grid, true);
    QTRY_VERIFY2(showsGrid(shot()), qPrintable(describe(shot())));
    const QSize before = m_view->size();

    m_window->resize(m_window->size() + QSize(133, 71));
    QTRY_VERIFY(m_view->size() != before);
    QTRY_COMPARE(m_screen->manager().lastFrame(liveWindow()).size(), m_view->size());
    QTRY_VERIFY2(showsGrid(shot()), qPrintable(describe(shot())));

    m_window->resize(m_window->size() - QSize(200, 90));
    QTRY_COMPARE(m_screen->manager().lastFrame(liveWindow()).size(), m_view->size());
    QTRY_VERIFY2(showsGrid(shot()), qPrintable(describe(shot())));
}

void ScreenTest::recreatedWindowShowsTheFrame_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<bool>("recreateItsWindow");
    QTest::newRow("top-level") << false << false;
    QTest::newRow("child") << true << false;
    QTest::newRow("the window holding the child") << true << true;
}

// New frames, in a new colour so that pixels left over from the old window
// cannot pass, reach the view's new window once it is shown, and the manager
// has let go of the old one.
void ScreenTest::recreatedWindowShowsTheFrame()
{
    QFETCH(bool, asChild);
    QFETCH(bool, recreateItsWindow);
    auto *view = new RecreatableWidget;
    if (asChild) {
        m_window.reset(new RecreatableWindow);
        m_window->setGeometry(100, 100, 480, 320);
        view->setParent(m_window.get());
        view->setGeometry(60, 40, 320, 200);
    } else {
        m_window.reset(view);
        view->setGeometry(100, 100, 320, 200);
    }
    m_view = view;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Frames go on: under Wine a recreated top-level may reach the screen
    // after the first frame into it.
    startRendering(m_renderer.get(), true);
    QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));
    const WId oldWindow = liveWindow();

    QWidget *recreated = m_window.get();
    if (recreateItsWindow) {
        auto *window = static_cast<RecreatableWindow *>(m_window.get());
        window->destroy();
        window->create();
    } else {
        recreated = view;
        view->destroy();
        view->create();
    }
    QVERIFY(liveWindow() != oldWindow);
    // Where Qt hides what it destroyed, the host shows it again.
    QCOMPARE(recreated->isVisible(), !destroyHidesTheWidget);
    if (destroyHidesTheWidget)
        recreated->show();
    QVERIFY(view->isVisible());
    m_renderer->setColour(laterFrameColour);
    expectStep(QStringLiteral("recreated"), laterFrameColour);
}

void ScreenTest::picturesShowWhatTheScreenShows_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<WidgetPicture::Kind>("how");
    for (const auto &picture : WidgetPicture::kinds()) {
        QTest::addRow("top-level, %s", picture.first) << Place::TopLevel << picture.second;
        QTest::addRow("child, %s", picture.first) << Place::MainWindowLayout << picture.second;
    }
}

// A grab() or render() of a rendering view shows its frame and is no frame
// itself: the manager presents nothing for it and the view announces none.
// Of a stopped view it shows the panel.
void ScreenTest::picturesShowWhatTheScreenShows()
{
    QFETCH(Place, place);
    QFETCH(WidgetPicture::Kind, how);
    QVERIFY2(show(place), qPrintable(describe(shot())));
    startRendering(m_renderer.get(), true);
    QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));
    int frames = 0;
    connect(m_view, &DirectX11Widget::viewUpdated, this, [&frames] { ++frames; });
    const quint64 presented = m_screen->manager().framesPresented();

    const QImage picture = WidgetPicture::take(m_view, how);
    QCOMPARE(m_screen->manager().framesPresented(), presented);
    QCOMPARE(frames, 0);
    QVERIFY2(isFilledWith(picture, frameColour), qPrintable(describe(picture)));
    QVERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));

    m_view->shutdown();
    QTRY_VERIFY2(showsPanel(shot()), qPrintable(describe(shot())));
    const QImage panel = WidgetPicture::take(m_view, how);
    QVERIFY2(showsPanel(panel), qPrintable(describe(panel)));
}

namespace {
// What lies over the view, or takes part of it out of sight.
enum class Hiding {
    AnotherTopLevel,
    Menu,
    Dialog,
    OutsideTheScreen,
    ScrolledOut,
    ScrolledOutNested
};

// A scroll area holding the view, scrolled to its origin; inside another
// scroll area, which is the top-level, when nested. The view's native
// window makes every widget between it and the top-level native.
QScrollArea *scrollAreaWithView(bool nested, QWidget *&topLevel, DirectX11Widget *&view)
{
    auto *scrollArea = new QScrollArea;
    topLevel = scrollArea;
    if (nested) {
        auto *outer = new QScrollArea;
        auto *outerContent = new QWidget;
        outerContent->resize(620, 600);
        outer->setWidget(outerContent);
        scrollArea->setParent(outerContent);
        scrollArea->setGeometry(21, 21, 241, 231);
        topLevel = outer;
    }
    auto *content = new QWidget;
    content->resize(700, 400);
    scrollArea->setWidget(content);
    view = new DirectX11Widget(content);
    view->setGeometry(41, 41, 320, 200);
    topLevel->setGeometry(400, 100, 300, 300);
    return scrollArea;
}
} // namespace

Q_DECLARE_METATYPE(Hiding)

void ScreenTest::picturesHoldOnlyWhatShowsTheView_data()
{
    QTest::addColumn<Hiding>("hiding");
    QTest::newRow("half covered by another top-level") << Hiding::AnotherTopLevel;
    QTest::newRow("an open QMenu over it") << Hiding::Menu;
    QTest::newRow("a QDialog over it") << Hiding::Dialog;
    QTest::newRow("partly outside the screen") << Hiding::OutsideTheScreen;
    QTest::newRow("partly scrolled out of a QScrollArea") << Hiding::ScrolledOut;
    QTest::newRow("partly scrolled out of a QScrollArea in a QScrollArea")
        << Hiding::ScrolledOutNested;
}

// A picture reads the screen only where it shows the view: where the
// application's own windows lie over it, outside the screen and outside
// the scroll area's viewport it has the neutral fill, never another
// window's pixels, also on a scaled screen, where the edges of what covers
// the view fall inside device pixels (odd sizes and places here).
void ScreenTest::picturesHoldOnlyWhatShowsTheView()
{
    QFETCH(Hiding, hiding);
    const bool scrolled = hiding == Hiding::ScrolledOut || hiding == Hiding::ScrolledOutNested;
    QScrollArea *scrollArea = nullptr;
    if (scrolled) {
        QWidget *topLevel = nullptr;
        scrollArea = scrollAreaWithView(hiding == Hiding::ScrolledOutNested, topLevel, m_view);
        m_window.reset(topLevel);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    } else {
        QVERIFY2(show(Place::DirectChild), qPrintable(describe(shot())));
    }
    startRendering(m_renderer.get(), true);
    QTRY_VERIFY2(m_screen->manager().framesPresented() > 0, qPrintable(describe(shot())));

    QRegion neutral;
    std::unique_ptr<QWidget> cover;
    QMenu menu;
    switch (hiding) {
    case Hiding::AnotherTopLevel:
        cover.reset(new QWidget);
        paintSolid(cover.get(), coverColour);
        cover->setGeometry(QRect(viewOnScreen().topLeft() + QPoint(161, 51), QSize(261, 101)));
        cover->show();
        QVERIFY(QTest::qWaitForWindowExposed(cover.get()));
        neutral = toView(cover->frameGeometry());
        break;
    case Hiding::Menu:
        for (const char *item : {"Save screenshot", "Copy", "Close"})
            menu.addAction(QString::fromLatin1(item));
        menu.popup(viewOnScreen().topLeft() + QPoint(100, 30));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        neutral = toView(menu.geometry());
        break;
    case Hiding::Dialog:
        cover.reset(new QDialog(m_window.get()));
        paintSolid(cover.get(), coverColour);
        cover->setGeometry(QRect(viewOnScreen().topLeft() + QPoint(40, 100), QSize(300, 160)));
        static_cast<QDialog *>(cover.get())->open();
        QVERIFY(QTest::qWaitForWindowExposed(cover.get()));
        neutral = toView(cover->frameGeometry());
        break;
    case Hiding::OutsideTheScreen: {
        const QRect screen = m_view->screen()->geometry();
        m_window->move(m_window->pos() + QPoint(screen.right() + 1 - 200 - viewOnScreen().x(), 0));
        QTRY_COMPARE(viewOnScreen().x(), screen.right() + 1 - 200);
        neutral = QRegion(m_view->rect()) - toView(screen);
        break;
    }
    case Hiding::ScrolledOut:
    case Hiding::ScrolledOutNested:
        scrollArea->horizontalScrollBar()->setValue(161);
        QTRY_COMPARE(scrollArea->widget()->x(), -161);
        neutral = QRegion(m_view->rect())
                  - toView(QRect(scrollArea->viewport()->mapToGlobal(QPoint(0, 0)),
                                 scrollArea->viewport()->size()));
        break;
    }
    QVERIFY2(!neutral.isEmpty() && neutral != QRegion(m_view->rect()),
             "the view should be partly hidden");
    // The screen shows the frame where it shows the view, and something
    // else where it does not (nothing, outside the screen).
    const QRegion shown = QRegion(m_view->rect()) - neutral;
    const bool hiddenOnScreen = hiding != Hiding::OutsideTheScreen;
    const auto screenHidesPartOfTheView = [&] {
        const QImage screen = shot();
        return differences(screen, shown, frameColour).isEmpty()
               && (!hiddenOnScreen || !differences(screen, neutral, frameColour).isEmpty());
    };
    QTRY_VERIFY2(screenHidesPartOfTheView(),
                 qPrintable(QStringLiteral("the screen where it shows the view: ")
                            + differences(shot(), shown, frameColour)));

    if (!scrolled) {
        const QString faults = pictureFaults(neutral, frameColour);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        expectOnlyTheViewsPixels(WidgetPicture::kinds());
        return;
    }
    // In a picture of the window, the part of the view outside the viewport
    // is the scroll area's own, which Qt paints there: not the view's, and
    // so no frame.
    for (const auto &kind : WidgetPicture::kinds()) {
        const QImage picture = WidgetPicture::take(m_view, kind.second);
        const bool ofTheWindow = kind.second == WidgetPicture::Kind::GrabOfWindow;
        QString wrong = differences(picture, shown, frameColour);
        if (!ofTheWindow && wrong.isEmpty())
            wrong = differences(picture, neutral, WidgetFacts::neutralFill());
        else if (ofTheWindow && wrong.isEmpty()
                 && differences(picture, neutral, frameColour).isEmpty())
            wrong = QStringLiteral("the window's own part shows the frame");
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QString::fromLatin1(kind.first) + QStringLiteral(": ") + wrong));
    }
    expectOnlyTheViewsPixels({WidgetPicture::kinds().first(), WidgetPicture::kinds().last()});
}

namespace {
// Why no part of the screen shows the view's current frame.
enum class Unseen { Minimised, JustResized };
} // namespace

Q_DECLARE_METATYPE(Unseen)

void ScreenTest::picturesOfAnUnseenFrameAreNeutral_data()
{
    QTest::addColumn<Unseen>("unseen");
    QTest::newRow("minimised") << Unseen::Minimised;
    QTest::newRow("right after resize()") << Unseen::JustResized;
}

// Where the screen cannot show the view's frame, a picture is the neutral
// fill all over: of a minimised window and of a view whose size changed
// since its last frame, until the next frame. Not the panel: the view
// renders.
void ScreenTest::picturesOfAnUnseenFrameAreNeutral()
{
    QFETCH(Unseen, unseen);
    QVERIFY2(show(Place::DirectChild), qPrintable(describe(shot())));
    startRendering(m_renderer.get(), true);
    QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));
    if (unseen == Unseen::Minimised) {
        m_window->showMinimized();
        QTRY_VERIFY(m_window->isMinimized());
    } else {
        m_view->resize(m_view->size() + QSize(80, 50));
    }
    const QString faults = pictureFaults(QRegion(m_view->rect()), frameColour);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));

    // Once a frame of the new size is on screen, pictures show it again.
    if (unseen == Unseen::JustResized) {
        QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));
        const QString later = pictureFaults(QRegion(), frameColour);
        QVERIFY2(later.isEmpty(), qPrintable(later));
    }
}

void ScreenTest::picturesOfAViewNeverShown_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("rendering");
    for (const Place place : {Place::TopLevel, Place::DirectChild}) {
        QTest::addRow("%s, rendering", ViewPlaces::name(place)) << place << true;
        QTest::addRow("%s, nothing bound", ViewPlaces::name(place)) << place << false;
    }
}

// A view whose window was never shown, as Qt Designer grabs one for the
// picture that a drag from its widget box carries: the neutral fill all
// over while it renders, the panel otherwise, at every scale (Qt gives the
// window's backing store its paint device only at the first show).
void ScreenTest::picturesOfAViewNeverShown()
{
    QFETCH(Place, place);
    QFETCH(bool, rendering);
    const ViewPlaces::Built built = ViewPlaces::build(place);
    m_window.reset(built.topLevel);
    m_view = built.view;
    if (rendering) {
        startRendering(m_renderer.get(), true);
        const QString faults = pictureFaults(QRegion(m_view->rect()), frameColour);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        return;
    }
    for (const auto &kind : WidgetPicture::kinds()) {
        const QImage picture = WidgetPicture::take(m_view, kind.second);
        QVERIFY2(showsPanel(picture), qPrintable(QString::fromLatin1(kind.first)
                                                 + QStringLiteral(": ") + describe(picture)));
    }
}

namespace {
// What the host's frame reader hands back.
enum class Reading { TheFrame, AnotherSize, Nothing, RemovedAgain };
} // namespace

Q_DECLARE_METATYPE(Reading)

void ScreenTest::picturesComeFromTheFrameReader_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::newRow("the manager's frame") << Reading::TheFrame;
    QTest::newRow("a picture of another size") << Reading::AnotherSize;
    QTest::newRow("a null picture") << Reading::Nothing;
    QTest::newRow("the reader removed") << Reading::RemovedAgain;
}

// With a frame reader, a picture of a rendering view is what the reader
// gives for the view's live native window, scaled to the view, whatever
// lies over it on screen; a null picture gives the neutral fill. Without
// one the screen is read again.
void ScreenTest::picturesComeFromTheFrameReader()
{
    QFETCH(Reading, reading);
    QVERIFY2(show(Place::DirectChild), qPrintable(describe(shot())));
    startRendering(m_renderer.get(), true);
    QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));
    QWidget cover;
    paintSolid(&cover, coverColour);
    cover.setGeometry(QRect(viewOnScreen().topLeft() + QPoint(160, -20), QSize(260, 260)));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    const QRegion covered = toView(cover.frameGeometry());

    QList<WId> asked;
    StandInManagerBase &manager = m_screen->manager();
    const QColor left(250, 250, 120);
    const QColor right(20, 60, 90);
    const DirectX11Widget::FrameReader reader = [&](WId window) {
        asked << window;
        if (reading == Reading::Nothing)
            return QImage();
        if (reading == Reading::AnotherSize) {
            QImage halves(4, 2, QImage::Format_RGB32);
            halves.fill(left);
            for (int y = 0; y < 2; ++y)
                for (int x = 2; x < 4; ++x)
                    halves.setPixelColor(x, y, right);
            return halves;
        }
        return manager.lastFrame(window);
    };
    m_view->setFrameReader(reader);
    if (reading == Reading::RemovedAgain)
        m_view->setFrameReader(nullptr);

    QString faults;
    switch (reading) {
    case Reading::TheFrame: faults = pictureFaults(QRegion(), frameColour); break;
    case Reading::AnotherSize: {
        // Scaled smoothly or not, the outer quarters keep their colours.
        const QRect quarter(0, 0, m_view->width() / 4, m_view->height());
        faults = pictureFaults(
            {{"left quarter", quarter, left},
             {"right quarter", quarter.translated(m_view->width() - quarter.width(), 0), right}});
        break;
    }
    case Reading::Nothing: faults = pictureFaults(QRegion(m_view->rect()), frameColour); break;
    case Reading::RemovedAgain: faults = pictureFaults(covered, frameColour); break;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    if (reading == Reading::RemovedAgain) {
        QVERIFY(asked.isEmpty());
    } else {
        QVERIFY(!asked.isEmpty());
        QVERIFY(std::all_of(asked.cbegin(), asked.cend(),
                            [this](WId window) { return window == liveWindow(); }));
    }
}

void ScreenTest::windowFlagsChangesKeepTheFrame_data()
{
    addPlaceRows(ViewPlaces::outsideContainers());
}

// Whichever flags the host gives the view's top-level, once it is shown
// again the frame is back on screen, the manager renders only the view's
// live window, and where the platform kept the windows (the fixture's rule)
// the manager sees no detach and no attach: a real manager would rebuild
// its swap chain for each.
void ScreenTest::windowFlagsChangesKeepTheFrame()
{
    QFETCH(Place, place);
    QVERIFY2(show(place), qPrintable(describe(shot())));
    startRendering(m_renderer.get(), true);
    QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));

    const Qt::WindowFlags original = m_window->windowFlags();
    const Qt::WindowFlags changes[] = {original | Qt::WindowStaysOnTopHint,
                                       original | Qt::FramelessWindowHint, Qt::Tool, original};
    const QColor colours[] = {laterFrameColour, QColor(30, 90, 200), QColor(220, 140, 20),
                              QColor(120, 40, 200)};
    for (int step = 0; step < 4; ++step) {
        const Qt::WindowFlags before = m_window->windowFlags();
        const Qt::WindowFlags flags = changes[step];
        const QColor colour = colours[step];
        const int attaches = m_books->attachCalls();
        const int detaches = m_books->detachCalls();
        m_renderer->setColour(colour);
        m_window->setWindowFlags(flags);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        expectStep(flagsName(flags), colour);
        if (QTest::currentTestFailed())
            return;
        if (!ScreenFixture::flagsChangeReplacesWindows(before, flags)) {
            QVERIFY2(m_books->attachCalls() == attaches && m_books->detachCalls() == detaches,
                     qPrintable(QStringLiteral("%1 kept the native windows, but the manager saw "
                                               "%2 attaches and %3 detaches")
                                    .arg(flagsName(flags))
                                    .arg(m_books->attachCalls() - attaches)
                                    .arg(m_books->detachCalls() - detaches)));
        }
    }

    m_view->shutdown();
    const QString books = booksAfterShutdown();
    QVERIFY2(books.isEmpty(), qPrintable(books));
    // The panel, painted by Qt, reaches the window too.
    QTRY_VERIFY2(showsPanel(shot()), qPrintable(describe(shot())));
}

// The same in Qt's container widgets, a function of its own to keep each
// function short under Wine, where every change makes windows anew.
void ScreenTest::windowFlagsChangesKeepTheFrameInContainers_data()
{
    addPlaceRows(ViewPlaces::inContainers());
}

void ScreenTest::windowFlagsChangesKeepTheFrameInContainers()
{
    windowFlagsChangesKeepTheFrame();
}

void ScreenTest::windowFlagsSetBeforeTheFirstShow_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("boundFirst");
    for (const Place place : ViewPlaces::all()) {
        QTest::addRow("%s, bound before", ViewPlaces::name(place)) << place << true;
        QTest::addRow("%s, bound after", ViewPlaces::name(place)) << place << false;
    }
}

// The native window that the view's constructor made for its top-level is
// replaced at the first show on some platforms when the flags were set
// before it; the view renders into the window that is shown, bound before
// or after that show.
void ScreenTest::windowFlagsSetBeforeTheFirstShow()
{
    QFETCH(Place, place);
    QFETCH(bool, boundFirst);
    const ViewPlaces::Built built = ViewPlaces::build(place);
    m_window.reset(built.topLevel);
    m_view = built.view;
    if (boundFirst)
        startRendering(m_renderer.get(), true);
    m_window->setWindowFlags(m_window->windowFlags() | Qt::WindowStaysOnTopHint);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    if (!boundFirst)
        startRendering(m_renderer.get(), true);
    expectStep(QStringLiteral("shown"), frameColour);
    if (QTest::currentTestFailed())
        return;

    m_view->shutdown();
    const QString books = booksAfterShutdown();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

void ScreenTest::windowFlagsChangedInsideAttachWindow_data()
{
    addPlaceRows(ViewPlaces::outsideContainers());
}

// A manager that changes the top-level's flags while it attaches the view's
// window (a host reacting to its own bookkeeping): the view ends attached
// once, to its live window, with its frame on screen.
void ScreenTest::windowFlagsChangedInsideAttachWindow()
{
    QFETCH(Place, place);
    QVERIFY2(show(place), qPrintable(describe(shot())));
    QWidget *topLevel = m_window.get();
    m_books->runInsideNextAttach([topLevel] {
        topLevel->setWindowFlags(topLevel->windowFlags() | Qt::WindowStaysOnTopHint);
        topLevel->show();
    });
    startRendering(m_renderer.get(), true);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    expectStep(QStringLiteral("flags changed inside AttachWindow"), frameColour);
    if (QTest::currentTestFailed())
        return;

    m_view->shutdown();
    const QString books = booksAfterShutdown();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

void ScreenTest::aDockFloatedAgainKeepsTheFrame_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("floated, on top, docked, floated again")
        << QStringList{"float", "dock on top", "dock", "float"};
    QTest::newRow("floated, on top, docked, the main window on top, floated again")
        << QStringList{"float", "dock on top", "dock", "main window on top", "float"};
    QTest::newRow("floated and docked thrice, on top each time it floats")
        << QStringList{"float",       "dock on top", "dock",  "float",
                       "dock on top", "dock",        "float", "dock on top"};
}

// A QDockWidget that holds the view floats, stays on top, docks and floats
// again. Docked with staying on top changed, the dock's native window keeps
// on X11 a replacement pending, which Qt makes when it is next shown as a
// top-level: then the view's window, and every native window in the dock,
// would die with it (a plain native child does). After each step the frame
// is on screen in a new colour, the manager renders only the view's live
// window, and no call goes into a window that no longer exists.
void ScreenTest::aDockFloatedAgainKeepsTheFrame()
{
    QFETCH(QStringList, steps);
    QVERIFY2(show(Place::Dock), qPrintable(describe(shot())));
    auto *dock = m_window->findChild<QDockWidget *>();
    startRendering(m_renderer.get(), true);
    QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));

    const QColor colours[] = {laterFrameColour, QColor(30, 90, 200), QColor(220, 140, 20),
                              QColor(120, 40, 200)};
    for (int step = 0; step < steps.size(); ++step) {
        const QString &name = steps[step];
        const QColor colour = colours[step % 4];
        m_renderer->setColour(colour);
        if (name == QLatin1String("float") || name == QLatin1String("dock")) {
            dock->setFloating(name == QLatin1String("float"));
        } else {
            QWidget *window = name == QLatin1String("dock on top") ? dock : m_window.get();
            window->setWindowFlags(window->windowFlags() ^ Qt::WindowStaysOnTopHint);
            window->show();
        }
        dock->show();
        QVERIFY(QTest::qWaitForWindowExposed(dock->isFloating() ? dock : m_window.get()));
        expectStep(name, colour);
        if (QTest::currentTestFailed())
            return;
    }
    m_view->shutdown();
    const QString books = booksAfterShutdown();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

namespace {
// A host's filter on the top-level: it notes the types of the events that
// it sees while it records, and, once armed, shuts the view down and
// destroys it at the first event of one type, as a host that closes its
// view from there.
class ViewDestroyer : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (recording && !seen.contains(event->type()))
            seen << event->type();
        if (armed && event->type() == type && view) {
            armed = false;
            view->shutdown();
            delete view.data();
        }
        return false;
    }

    bool recording = false;
    QList<QEvent::Type> seen;
    bool armed = false;
    QEvent::Type type = QEvent::None;
    QPointer<DirectX11Widget> view;
};
} // namespace

void ScreenTest::viewDestroyedInsideAFlagsChange_data()
{
    QTest::addColumn<Place>("place");
    // The host's filter made before the view sees each event after the
    // view's own watcher; one made after it, before.
    QTest::addColumn<bool>("filterBeforeTheView");
    // At every event of the change, or from the top-level's show on.
    QTest::addColumn<bool>("fromTheShow");
    const char *direct = ViewPlaces::name(Place::DirectChild);
    QTest::addRow("%s, the host's filter made before the view", direct)
        << Place::DirectChild << true << false;
    QTest::addRow("%s, the host's filter made after it", direct)
        << Place::DirectChild << false << false;
    // The view's window inside a native ancestor that is kept aside. A view
    // destroyed before its window was kept aside leaves its native
    // ancestors plain native widgets, which die with the top-level's old
    // window as Qt lets them (a plain native child does: X errors when
    // they are destroyed), so this place starts at the show.
    QTest::addRow("%s, the host's filter made before the view, from the show on",
                  ViewPlaces::name(Place::MainWindowLayout))
        << Place::MainWindowLayout << true << true;
}

// The host destroys the view from a filter on its top-level at an event of
// a change of the top-level's window flags, at each of the events that the
// change brings in turn (staying on top: on X11 Qt replaces the top-level's
// native window, and the view's window is kept aside meanwhile). Nothing
// touches the destroyed view (the sanitizer build reports any use), and the
// top-level is shown again.
void ScreenTest::viewDestroyedInsideAFlagsChange()
{
    QFETCH(Place, place);
    QFETCH(bool, filterBeforeTheView);
    QFETCH(bool, fromTheShow);
    const auto changeFlags = [this] {
        m_window->setWindowFlags(m_window->windowFlags() ^ Qt::WindowStaysOnTopHint);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    };
    QList<QEvent::Type> types;
    {
        ViewDestroyer recorder;
        QVERIFY2(show(place, FirstPaint::AskedForAgain, &recorder), qPrintable(describe(shot())));
        recorder.recording = true;
        QVERIFY(changeFlags());
        types = recorder.seen;
        m_window.reset();
        m_view = nullptr;
    }
    QVERIFY(types.contains(QEvent::Show) && types.contains(QEvent::ShowToParent));
    if (fromTheShow)
        types = types.mid(types.indexOf(QEvent::Show));

    for (const QEvent::Type type : types) {
        ViewDestroyer destroyer;
        QVERIFY2(show(place, FirstPaint::AskedForAgain, filterBeforeTheView ? &destroyer : nullptr),
                 qPrintable(describe(shot())));
        if (!filterBeforeTheView)
            m_window->installEventFilter(&destroyer);
        startRendering(m_renderer.get(), true);
        QTRY_VERIFY2(isFilledWith(shot(), frameColour), qPrintable(describe(shot())));
        destroyer.view = m_view;
        destroyer.type = type;
        destroyer.armed = true;
        QVERIFY2(changeFlags(), qPrintable(QStringLiteral("event type %1").arg(type)));
        QVERIFY2(destroyer.view.isNull(), qPrintable(QStringLiteral("event type %1").arg(type)));
        m_view = nullptr;
        // What the view's watcher left to be put back once the show was
        // over goes back now.
        deliverPostedEvents();
        m_window.reset();
        QGuiApplication::sync();
    }
}

QTEST_MAIN(ScreenTest)
#include "tst_screen.moc"
