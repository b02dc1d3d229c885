#ifndef CPUFRAMERENDERER_H
#define CPUFRAMERENDERER_H

#include <DirectX11HostInterfaceDefaults.h>

#include <QtGui/qimage.h>

// A renderer of the stand-in rendering library: the manager asks it for one
// frame of a view at a time and presents what it returns. It draws on the
// CPU where the real library's renderers draw with Direct3D 11.
class CpuFrameRenderer : public Direct3D11CallbackDefaults
{
public:
    virtual ~CpuFrameRenderer() = default;

    virtual QImage renderFrame(qint32 viewId, const QSize &size) = 0;
};

#endif // CPUFRAMERENDERER_H
