/*
 * Builds small widget trees around one DirectX11Widget, one tree for each place where a host can
 * put a view. build() makes the top-level, records it and installs the caller's filter, then
 * attaches the containers from the outside in and makes the view with its container as parent; a
 * view that is its own top-level comes first instead. Nothing is shown here. Below the top-level,
 * the widgets are owned through their Qt parents.
 */
#include "ViewPlaces.h"

#include <DirectX11Widget.h>

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qgroupbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qsplitter.h>
#include <QtWidgets/qtabwidget.h>

namespace ViewPlaces {

namespace {
constexpr QSize ViewSize(320, 200);

// A main window whose central widget lays out what the place puts in it.
QMainWindow *mainWindowWithLayout(QVBoxLayout *&layout)
{
    auto *window = new QMainWindow;
    auto *central = new QWidget;
    // The layout belongs to the central widget it is made on, and the window takes ownership of
    // that widget; the caller gets only a pointer.
    layout = new QVBoxLayout(central);
    window->setCentralWidget(central);
    return window;
}

DirectX11Widget *sizedView(QWidget *parent)
{
    auto *view = new DirectX11Widget(parent);
    // A minimum, not a fixed size: layouts may enlarge the view but not squeeze it below 320 x
    // 200.
    view->setMinimumSize(ViewSize);
    return view;
}

DirectX11Widget *laidOutView(QWidget *parent, QLayout *layout)
{
    DirectX11Widget *view = sizedView(parent);
    layout->addWidget(view);
    return view;
}
} // namespace

const char *name(Place place)
{
    switch (place) {
    case Place::TopLevel: return "top-level";
    case Place::DirectChild: return "direct child";
    case Place::MainWindowLayout: return "layout in a QMainWindow's central widget";
    case Place::TabPage: return "QTabWidget page";
    case Place::MdiSubWindow: return "QMdiSubWindow";
    case Place::Dock: return "docked QDockWidget";
    case Place::Nested: return "QSplitter in a QGroupBox";
    }
    // Reached only for a value outside the enum. Without a default case, compilers can warn when a
    // new place lacks a name.
    return "";
}

QList<Place> all()
{
    // A new place must be added to one of the two lists to appear here, and to one only, or it
    // would be listed twice.
    return outsideContainers() + inContainers();
}

QList<Place> inContainers()
{
    return {Place::TabPage, Place::MdiSubWindow, Place::Dock, Place::Nested};
}

QList<Place> outsideContainers()
{
    return {Place::TopLevel, Place::DirectChild, Place::MainWindowLayout};
}

Built build(Place place, QObject *topLevelFilter)
{
    Built built;
    // Each place makes its top-level first, then what holds the view.
    const auto made = [&built, topLevelFilter](QWidget *topLevel) {
        built.topLevel = topLevel;
        // Qt calls the filter installed last first, so this one runs after a filter that is
        // installed on the top-level later.
        if (topLevelFilter)
            topLevel->installEventFilter(topLevelFilter);
    };
    switch (place) {
    case Place::TopLevel:
        built.view = new DirectX11Widget;
        made(built.view);
        built.view->resize(ViewSize);
        break;
    case Place::DirectChild:
        made(new QWidget);
        built.view = new DirectX11Widget(built.topLevel);
        built.view->setGeometry(QRect(QPoint(60, 40), ViewSize));
        built.topLevel->resize(480, 320);
        break;
    case Place::MainWindowLayout: {
        QVBoxLayout *layout = nullptr;
        QMainWindow *window = mainWindowWithLayout(layout);
        made(window);
        built.view = laidOutView(window->centralWidget(), layout);
        break;
    }
    case Place::TabPage: {
        auto *tabs = new QTabWidget;
        made(tabs);
        auto *page = new QWidget;
        // The page joins the tab widget before the view is made, so that the view's constructor
        // already finds the whole chain of ancestors up to the top-level.
        tabs->addTab(page, QStringLiteral("View"));
        tabs->addTab(new QLabel(QStringLiteral("Other page")), QStringLiteral("Other"));
        built.view = laidOutView(page, new QVBoxLayout(page));
        break;
    }
    case Place::MdiSubWindow: {
        auto *window = new QMainWindow;
        made(window);
        auto *area = new QMdiArea;
        window->setCentralWidget(area);
        auto *subWindow = new QMdiSubWindow;
        area->addSubWindow(subWindow);
        built.view = sizedView(subWindow);
        subWindow->setWidget(built.view);
        window->resize(480, 340);
        break;
    }
    case Place::Dock: {
        auto *window = new QMainWindow;
        made(window);
        window->setCentralWidget(new QLabel(QStringLiteral("Central")));
        auto *dock = new QDockWidget(QStringLiteral("View"), window);
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        built.view = sizedView(dock);
        dock->setWidget(built.view);
        break;
    }
    case Place::Nested: {
        QVBoxLayout *layout = nullptr;
        QMainWindow *window = mainWindowWithLayout(layout);
        made(window);
        auto *box = new QGroupBox(QStringLiteral("Views"));
        layout->addWidget(box);
        auto *boxLayout = new QVBoxLayout(box);
        auto *splitter = new QSplitter;
        boxLayout->addWidget(splitter);
        built.view = sizedView(splitter);
        splitter->addWidget(built.view);
        splitter->addWidget(new QLabel(QStringLiteral("Beside")));
        break;
    }
    }
    // For a window, move() sets the position of its frame, here before the caller shows it.
    built.topLevel->move(100, 100);
    return built;
}

} // namespace ViewPlaces
