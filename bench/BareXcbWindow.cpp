#include "BareWindow.h"

#include <DirectX11HostInterfaces.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qthread.h>

#include <cstdlib>
#include <xcb/xcb.h>

const char *const BareWindow::systemName = "xcb";
const char *const BareWindow::qtPlatformName = "xcb";

// An X window made with xcb on a connection of its own, so that no event of
// Qt's connection reaches it.
class BareWindow::Private
{
public:
    Private(const QRect &geometry, bool child);
    ~Private();

    xcb_window_t createWindow(xcb_window_t parent, const QRect &geometry) const;
    bool waitForExpose() const;
    void discardEvents() const;

    xcb_connection_t *connection;
    xcb_window_t topLevel = 0;
    xcb_window_t target = 0;
    bool exposed = false;
};

BareWindow::Private::Private(const QRect &geometry, bool child)
    : connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(connection))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    topLevel = createWindow(screen->root, geometry);
    target = child ? createWindow(topLevel, QRect(QPoint(0, 0), geometry.size())) : topLevel;
    xcb_map_subwindows(connection, topLevel);
    xcb_map_window(connection, topLevel);
    exposed = waitForExpose();
}

BareWindow::Private::~Private()
{
    if (topLevel)
        xcb_destroy_window(connection, topLevel);
    xcb_disconnect(connection);
}

// An input-output window of the parent's depth and visual, with a black
// background, that reports its exposure.
xcb_window_t BareWindow::Private::createWindow(xcb_window_t parent, const QRect &geometry) const
{
    const xcb_window_t window = xcb_generate_id(connection);
    const quint32 values[] = {0, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, qint16(geometry.x()),
                      qint16(geometry.y()), quint16(geometry.width()), quint16(geometry.height()),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    return window;
}

// The window is on screen once the server sends its first Expose.
bool BareWindow::Private::waitForExpose() const
{
    xcb_flush(connection);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                return false;
            QThread::msleep(1);
            continue;
        }
        const bool isExpose = (event->response_type & ~0x80) == XCB_EXPOSE
                              && reinterpret_cast<xcb_expose_event_t *>(event)->window == target;
        std::free(event);
        if (isExpose)
            return true;
    }
    return false;
}

// The loop reads every event the server sends, as a program's event loop
// would, and has nothing to do with them.
void BareWindow::Private::discardEvents() const
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
        std::free(event);
}

BareWindow::BareWindow(const QRect &geometry, bool child)
    : d(new Private(geometry, child))
{
}

BareWindow::~BareWindow() = default;

bool BareWindow::isValid() const
{
    return d->exposed;
}

WId BareWindow::target() const
{
    return WId(d->target);
}

void BareWindow::renderFor(tavrin::dx11::Direct3D11ManagerInterface &manager, double seconds) const
{
    const qint64 limit = qint64(seconds * 1e9);
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < limit) {
        d->discardEvents();
        manager.RenderWindow(target());
    }
}
