#ifndef DIRECT3D11RENDERER_H
#define DIRECT3D11RENDERER_H

#include "Direct3D11Frame.h"
#include <DirectX11HostInterfaceDefaults.h>

// A renderer of the stand-in rendering library that draws with Direct3D 11
// itself, into the window's back buffer, where the CPU renderers
// (CpuFrameRenderer) hand the manager an image to upload. Its resources for
// a view live until ReleaseView, or until the device they were made with is
// gone.
class Direct3D11Renderer : public Direct3D11CallbackDefaults
{
public:
    virtual ~Direct3D11Renderer() = default;

    // Draws one frame of the view into frame.renderTarget. Returns S_OK, or
    // the first failing result (which the manager reports and, when it says
    // that the device was lost, acts on).
    virtual HRESULT drawFrame(qint32 viewId, const Direct3D11Frame &frame) = 0;
};

#endif // DIRECT3D11RENDERER_H
