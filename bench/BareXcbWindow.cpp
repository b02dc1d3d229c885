#include "BareXcbWindow.h"

#include <DirectX11HostInterfaces.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qthread.h>

#include <cstdlib>
#include <xcb/xcb.h>

BareXcbWindow::BareXcbWindow(const QRect &geometry, bool child)
    : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_topLevel = createWindow(screen->root, geometry);
    m_target = child ? createWindow(m_topLevel, QRect(QPoint(0, 0), geometry.size())) : m_topLevel;
    xcb_map_subwindows(m_connection, m_topLevel);
    xcb_map_window(m_connection, m_topLevel);
    m_exposed = waitForExpose();
}

BareXcbWindow::~BareXcbWindow()
{
    if (m_topLevel)
        xcb_destroy_window(m_connection, m_topLevel);
    xcb_disconnect(m_connection);
}

// An input-output window of the parent's depth and visual, with a black
// background, that reports its exposure.
quint32 BareXcbWindow::createWindow(quint32 parent, const QRect &geometry) const
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    const quint32 values[] = {0, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, parent, qint16(geometry.x()),
                      qint16(geometry.y()), quint16(geometry.width()), quint16(geometry.height()),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    return window;
}

// The window is on screen once the server sends its first Expose.
bool BareXcbWindow::waitForExpose() const
{
    xcb_flush(m_connection);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
        if (!event) {
            if (xcb_connection_has_error(m_connection))
                return false;
            QThread::msleep(1);
            continue;
        }
        const bool exposed = (event->response_type & ~0x80) == XCB_EXPOSE
                             && reinterpret_cast<xcb_expose_event_t *>(event)->window == m_target;
        std::free(event);
        if (exposed)
            return true;
    }
    return false;
}

// The loop reads every event the server sends, as a program's event loop
// would, and has nothing to do with them.
void BareXcbWindow::discardEvents() const
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        std::free(event);
}

long BareXcbWindow::renderFor(tavrin::dx11::Direct3D11ManagerInterface &manager,
                              double seconds) const
{
    const qint64 limit = qint64(seconds * 1e9);
    long frames = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < limit) {
        discardEvents();
        manager.RenderWindow(WId(m_target));
        ++frames;
    }
    return frames;
}
