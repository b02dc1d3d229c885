/*
 * Sends pointer moves as XTest requests over one connection that lives as long as the injector;
 * check isValid() before moveTo().
 */
#include "InputInjector.h"

#include <QtGui/qguiapplication.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

const char *const InputInjector::method = "XTest";
const char *const InputInjector::qtPlatformName = "xcb";

class InputInjector::Private
{
public:
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    xcb_window_t root = 0;
};

InputInjector::InputInjector()
    : d(new Private)
{
    // After a failed connect root stays 0, which isValid() reports as unusable.
    if (!xcb_connection_has_error(d->connection))
        d->root = xcb_setup_roots_iterator(xcb_get_setup(d->connection)).data->root;
}

InputInjector::~InputInjector()
{
    // Needed after a failed connect too, since xcb_connect() returns an object even then.
    xcb_disconnect(d->connection);
}

bool InputInjector::isValid() const
{
    return d->root != 0 && QGuiApplication::platformName() == QLatin1String(qtPlatformName);
}

// The server has the move once the request leaves the connection.
bool InputInjector::moveTo(const QPoint &position)
{
    xcb_test_fake_input(d->connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, d->root,
                        qint16(position.x()), qint16(position.y()), 0);
    return xcb_flush(d->connection) > 0;
}
