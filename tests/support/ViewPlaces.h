#ifndef VIEWPLACES_H
#define VIEWPLACES_H

#include <QtCore/qlist.h>
#include <QtCore/qmetatype.h>

QT_BEGIN_NAMESPACE
class QObject;
class QWidget;
QT_END_NAMESPACE

class DirectX11Widget;

// The places where a host puts a view: a top-level of its own, a direct
// child of a plain window, a layout in a QMainWindow's central widget, a
// QTabWidget page, a QMdiSubWindow in a QMdiArea, a docked QDockWidget, and
// containers in containers (a QSplitter in a QGroupBox in the central
// widget). The view is made with its container as parent, as a form's code
// makes it, so its constructor's native window makes every ancestor native.
namespace ViewPlaces {

enum class Place { TopLevel, DirectChild, MainWindowLayout, TabPage, MdiSubWindow, Dock, Nested };

// The place's name, for a test row.
const char *name(Place place);
// Every place; those where one of Qt's container widgets holds the view
// (the tab page, the subwindow, the dock, the splitter), and the others.
QList<Place> all();
QList<Place> inContainers();
QList<Place> outsideContainers();

struct Built
{
    QWidget *topLevel = nullptr;
    DirectX11Widget *view = nullptr;
};

// Makes the top-level, not shown yet, with the view in that place; the
// caller owns the top-level (which is the view itself for TopLevel). A
// filter is installed on the top-level before the view is made, as a
// host's filter installed before the view existed: it sees each of the
// top-level's events after the view does (not for TopLevel).
Built build(Place place, QObject *topLevelFilter = nullptr);

} // namespace ViewPlaces

Q_DECLARE_METATYPE(ViewPlaces::Place)

#endif // VIEWPLACES_H
