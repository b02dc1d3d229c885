#include "BareWindow.h"

#include <DirectX11HostInterfaces.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qthread.h>

#include <cstdlib>
#include <xcb/xcb.h>

const char *const BareWindow::systemName = "xcb";
const char *const BareWindow::qtPlatformName = "xcb";

// An X window made with xcb on a connection of its own, so that no event of
// Qt's connection reaches it; its loop reads every event the server sends
// it, as a program's event loop would, and has nothing to do with them.
class BareWindow::Private
{
public:
    // An input-output window of the parent's depth and visual, with a black
    // background, that reports its exposure.
    xcb_window_t createWindow(xcb_window_t parent, const QRect &geometry) const
    {
        const xcb_window_t window = xcb_generate_id(connection);
        const quint32 values[] = {0, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, qint16(geometry.x()),
                          qint16(geometry.y()), quint16(geometry.width()),
                          quint16(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        return window;
    }
    // Whether the event is the target's Expose (freed either way).
    bool isExpose(xcb_generic_event_t *event) const
    {
        const bool expose = (event->response_type & ~0x80) == XCB_EXPOSE
                            && reinterpret_cast<xcb_expose_event_t *>(event)->window == target;
        std::free(event);
        return expose;
    }

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    xcb_window_t topLevel = 0;
    xcb_window_t target = 0;
    bool exposed = false;
};

// The window is on screen once the server sends its first Expose.
BareWindow::BareWindow(const QRect &geometry, bool child)
    : d(new Private)
{
    if (xcb_connection_has_error(d->connection))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(d->connection)).data;
    d->topLevel = d->createWindow(screen->root, geometry);
    d->target = child ? d->createWindow(d->topLevel, QRect(QPoint(0, 0), geometry.size()))
                      : d->topLevel;
    xcb_map_subwindows(d->connection, d->topLevel);
    xcb_map_window(d->connection, d->topLevel);
    xcb_flush(d->connection);
    QElapsedTimer clock;
    clock.start();
    while (!d->exposed && clock.elapsed() < 5000 && !xcb_connection_has_error(d->connection)) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(d->connection))
            d->exposed = d->isExpose(event);
        else
            QThread::msleep(1);
    }
}

BareWindow::~BareWindow()
{
    if (d->topLevel)
        xcb_destroy_window(d->connection, d->topLevel);
    xcb_disconnect(d->connection);
}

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
        while (xcb_generic_event_t *event = xcb_poll_for_event(d->connection))
            std::free(event);
        manager.RenderWindow(target());
    }
}
