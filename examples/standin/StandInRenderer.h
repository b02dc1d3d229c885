#ifndef STANDINRENDERER_H
#define STANDINRENDERER_H

#include "HostInterfaceBases.h"

#include <QtGui/qimage.h>

// A renderer of the stand-in rendering library: the manager asks it for one
// frame of a view at a time and presents what it returns. It draws on the
// CPU where the real library's renderers draw with Direct3D 11.
class StandInRenderer : public Direct3D11CallbackBase
{
public:
    virtual ~StandInRenderer() = default;

    virtual QImage renderFrame(qint32 viewId, const QSize &size) = 0;
};

#endif // STANDINRENDERER_H
