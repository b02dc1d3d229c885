#ifndef FRAMEREADERS_H
#define FRAMEREADERS_H

#include <DirectX11Widget.h>

#include <QtGui/qimage.h>

#include <functional>
#include <utility>

// Hands the view a reader of its frames for grab() and render(), as a host
// whose manager can read its swap chain back does:
// DirectX11Widget::setFrameReader(). The call is found at compile time, so
// that the tests also build against a library without it, and then fail
// saying so.
namespace FrameReaders {

using Reader = std::function<QImage(WId window)>;

namespace Detail {
template<typename View>
auto set(View *view, Reader reader, int) -> decltype(view->setFrameReader(reader), bool())
{
    view->setFrameReader(std::move(reader));
    return true;
}

template<typename View>
bool set(View *, Reader, long)
{
    return false;
}
} // namespace Detail

// False when the library has no setFrameReader().
inline bool set(DirectX11Widget *view, Reader reader)
{
    return Detail::set(view, std::move(reader), 0);
}

} // namespace FrameReaders

#endif // FRAMEREADERS_H
