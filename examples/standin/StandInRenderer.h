#ifndef STANDINRENDERER_H
#define STANDINRENDERER_H

#include <DirectX11HostInterfaces.h>

#include <QtGui/qimage.h>

// A renderer of the stand-in rendering library: the manager asks it for one
// frame of a view at a time and presents what it returns. It draws on the
// CPU where the real library's renderers draw with Direct3D 11.
class StandInRenderer : public tavrin::dx11::Direct3D11CallbackInterface
{
public:
    virtual ~StandInRenderer() = default;

    virtual QImage renderFrame(qint32 viewId, const QSize &size) = 0;

    // Stand-in renderers need none of the library's other callbacks.
    void ReservedCallbackOperation1() override {}
    void ReservedCallbackOperation2() override {}
    void ReservedCallbackOperation3() override {}
};

#endif // STANDINRENDERER_H
