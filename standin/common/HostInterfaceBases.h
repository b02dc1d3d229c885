#ifndef HOSTINTERFACEBASES_H
#define HOSTINTERFACEBASES_H

#include <DirectX11HostInterfaces.h>

// The manager and renderer interfaces with their reserved operations, which
// the widget never calls, answered by doing nothing: an implementation
// derived from these writes only the operations that matter.

class Direct3D11ManagerBase : public tavrin::dx11::Direct3D11ManagerInterface
{
public:
    void ReservedManagerOperation3() override {}
    void ReservedManagerOperation6() override {}
    void ReservedManagerOperation7() override {}
    void ReservedManagerOperation8() override {}
    void ReservedManagerOperation9() override {}
    void ReservedManagerOperation10() override {}
    void ReservedManagerOperation11() override {}

protected:
    ~Direct3D11ManagerBase() = default;
};

class Direct3D11CallbackBase : public tavrin::dx11::Direct3D11CallbackInterface
{
public:
    void ReservedCallbackOperation1() override {}
    void ReservedCallbackOperation2() override {}
    void ReservedCallbackOperation3() override {}

protected:
    ~Direct3D11CallbackBase() = default;
};

#endif // HOSTINTERFACEBASES_H
