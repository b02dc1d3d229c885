#ifndef BAREXCBWINDOW_H
#define BAREXCBWINDOW_H

#include <QtCore/qrect.h>
#include <QtGui/qwindowdefs.h>

struct xcb_connection_t;

namespace tavrin {
namespace dx11 {
class Direct3D11ManagerInterface;
} // namespace dx11
} // namespace tavrin

// The floor without Qt: a plain X window made with xcb (or a child window
// filling a plain top-level one) of the given geometry, on a connection of
// its own, rendered by its own loop, which handles the connection's events
// and calls the manager's RenderWindow on the window as fast as it can.
class BareXcbWindow
{
public:
    BareXcbWindow(const QRect &geometry, bool child);
    ~BareXcbWindow();

    BareXcbWindow(const BareXcbWindow &) = delete;
    BareXcbWindow &operator=(const BareXcbWindow &) = delete;

    // Whether the window was made and the server has shown it.
    bool isValid() const { return m_exposed; }
    // The window that is rendered into.
    WId target() const { return m_target; }
    // Renders for the given time; returns the frames rendered.
    long renderFor(tavrin::dx11::Direct3D11ManagerInterface &manager, double seconds) const;

private:
    quint32 createWindow(quint32 parent, const QRect &geometry) const;
    bool waitForExpose() const;
    void discardEvents() const;

    xcb_connection_t *m_connection = nullptr;
    quint32 m_topLevel = 0;
    quint32 m_target = 0;
    bool m_exposed = false;
};

#endif // BAREXCBWINDOW_H
