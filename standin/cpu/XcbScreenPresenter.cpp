#include "ScreenPresenter.h"

#include <QtCore/qhash.h>
#include <QtGui/qguiapplication.h>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {
// Presents into X windows through a connection of its own to the display
// that Qt uses.
class XcbScreenPresenter : public ScreenPresenter
{
public:
    XcbScreenPresenter()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~XcbScreenPresenter() override { xcb_disconnect(m_connection); }

    bool isValid() const { return xcb_connection_has_error(m_connection) == 0; }

    QSize windowSize(WId window) const override
    {
        const Geometry geometry = query(window);
        return geometry.valid ? geometry.size : QSize();
    }

    void present(WId window, const QImage &frame) override
    {
        // A window's depth never changes: the size query of the same frame
        // has usually recorded it already, which saves a round trip.
        const quint8 depth = m_depths.contains(window) ? m_depths.value(window)
                                                       : query(window).depth;
        // Frames are 32-bit XRGB, the Z-pixmap layout of depth 24 and 32
        // visuals on little-endian X servers.
        if (depth != 24 && depth != 32)
            return;
        const QImage image = frame.convertToFormat(QImage::Format_RGB32);
        const auto drawable = xcb_window_t(window);
        const xcb_gcontext_t gc = xcb_generate_id(m_connection);
        xcb_create_gc(m_connection, gc, drawable, 0, nullptr);
        putImageInBands(drawable, gc, image, depth);
        xcb_free_gc(m_connection, gc);
        // Wait until the server has drawn it: the frame is on screen when
        // RenderWindow returns, as with a synchronous present.
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    void forget(WId window) override { m_depths.remove(window); }

private:
    struct Geometry
    {
        bool valid = false;
        QSize size;
        quint8 depth = 0;
    };

    Geometry query(WId window) const
    {
        Geometry geometry;
        xcb_get_geometry_reply_t *reply
            = xcb_get_geometry_reply(m_connection,
                                     xcb_get_geometry(m_connection, xcb_drawable_t(window)),
                                     nullptr);
        if (reply) {
            geometry.valid = true;
            geometry.size = QSize(reply->width, reply->height);
            geometry.depth = reply->depth;
            m_depths.insert(window, reply->depth);
            std::free(reply);
        }
        return geometry;
    }

    // One PutImage request may not exceed the server's maximum request
    // length, so a large frame goes in bands of rows.
    void putImageInBands(xcb_window_t window, xcb_gcontext_t gc, const QImage &image, quint8 depth)
    {
        const quint32 headerBytes = 24;
        const quint32 maximumBytes = xcb_get_maximum_request_length(m_connection) * 4;
        const int rowBytes = image.bytesPerLine();
        const int rowsPerBand = qMax(1, int((maximumBytes - headerBytes) / quint32(rowBytes)));
        for (int top = 0; top < image.height(); top += rowsPerBand) {
            const int rows = qMin(rowsPerBand, image.height() - top);
            xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc,
                          quint16(image.width()), quint16(rows), 0, qint16(top), 0, depth,
                          quint32(rows * rowBytes), image.constScanLine(top));
        }
    }

    xcb_connection_t *m_connection;
    mutable QHash<WId, quint8> m_depths;
};
} // namespace

std::unique_ptr<ScreenPresenter> createScreenPresenter()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    std::unique_ptr<XcbScreenPresenter> presenter(new XcbScreenPresenter);
    if (!presenter->isValid())
        return nullptr;
    return presenter;
}
