#include "ClearManager.h"

#include <QtCore/qdebug.h>

#include <cstdlib>
#include <xcb/xcb.h>

// X11: the widget's window is an X window, filled with a rectangle through
// a connection of the manager's own, as a rendering library that presents
// with the X server does. The colour is a pixel of the usual TrueColor
// visuals of depth 24 and 32 (0xAARRGGBB).

struct ClearManager::Device
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    ~Device() { xcb_disconnect(connection); }
};

// A graphics context made for the window: a context serves only drawables
// of the depth it was made for, and Qt's windows may have their own.
struct ClearManager::Surface
{
    xcb_connection_t *connection;
    xcb_gcontext_t context;
    ~Surface() { xcb_free_gc(connection, context); }
};

ClearManager::View::View() = default;
ClearManager::View::~View() = default;

ClearManager::ClearManager()
    : m_device(std::make_unique<Device>())
{
}

ClearManager::~ClearManager() = default;

void ClearManager::fill(WId window, View &view)
{
    xcb_connection_t *connection = m_device->connection;
    const auto drawable = xcb_drawable_t(window);
    xcb_get_geometry_reply_t *geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, drawable), nullptr);
    if (!geometry)
        return; // the window is gone: Qt replaces it, and the widget says so
    const xcb_rectangle_t area = {0, 0, geometry->width, geometry->height};
    std::free(geometry);
    if (!view.surface) {
        view.surface.reset(new Surface{connection, xcb_generate_id(connection)});
        xcb_create_gc(connection, view.surface->context, drawable, 0, nullptr);
    }
    // Opaque, for a visual with an alpha channel.
    const uint32_t pixel = view.renderer->colour().rgb() | 0xff000000u;
    xcb_change_gc(connection, view.surface->context, XCB_GC_FOREGROUND, &pixel);
    // Checked, so that the frame is on the screen when the call returns.
    xcb_generic_error_t *error
        = xcb_request_check(connection,
                            xcb_poly_fill_rectangle_checked(connection, drawable,
                                                            view.surface->context, 1, &area));
    if (error) {
        qWarning("ClearManager: filling window 0x%llx failed: X error %d",
                 static_cast<unsigned long long>(window), error->error_code);
        std::free(error);
    }
}
