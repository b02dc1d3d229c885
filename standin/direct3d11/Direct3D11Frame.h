#ifndef DIRECT3D11FRAME_H
#define DIRECT3D11FRAME_H

#include <QtCore/qsize.h>

#include <d3d11.h>

// What a renderer that draws with Direct3D 11 is given for one frame of a
// window: the manager's device and immediate context, a render target view
// of the window's back buffer and its size in pixels. The objects belong to
// the manager and are valid during the call only.
//
// deviceGeneration changes whenever the manager makes its device again
// (after the device was lost): anything a renderer made with an older
// generation's device is gone with it and must be made again.
struct Direct3D11Frame
{
    ID3D11Device *device = nullptr;
    ID3D11DeviceContext *context = nullptr;
    ID3D11RenderTargetView *renderTarget = nullptr;
    QSize size;
    quint64 deviceGeneration = 0;
};

#endif // DIRECT3D11FRAME_H
