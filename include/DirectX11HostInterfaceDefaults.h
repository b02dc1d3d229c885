/*!
    \file DirectX11HostInterfaceDefaults.h
    \brief Bases for the host's manager and renderer that answer the
    reserved operations by doing nothing.

    Derive a manager from Direct3D11ManagerDefaults and a renderer from
    Direct3D11CallbackDefaults to write only the operations the widget
    calls. The bases add no member and no virtual operation: the interfaces'
    layout, which the host's library is built against, stays as declared in
    DirectX11HostInterfaces.h.
*/

#ifndef DIRECTX11HOSTINTERFACEDEFAULTS_H
#define DIRECTX11HOSTINTERFACEDEFAULTS_H

#include "DirectX11HostInterfaces.h"

/*!
    \brief A manager whose reserved operations do nothing; a manager derived
    from it implements the five operations the widget calls.
*/
class Direct3D11ManagerDefaults : public tavrin::dx11::Direct3D11ManagerInterface
{
public:
    //! Does nothing.
    void ReservedManagerOperation3() override {}
    //! Does nothing.
    void ReservedManagerOperation6() override {}
    //! Does nothing.
    void ReservedManagerOperation7() override {}
    //! Does nothing.
    void ReservedManagerOperation8() override {}
    //! Does nothing.
    void ReservedManagerOperation9() override {}
    //! Does nothing.
    void ReservedManagerOperation10() override {}
    //! Does nothing.
    void ReservedManagerOperation11() override {}

protected:
    //! Protected, as the interface's: the widget never deletes a manager.
    ~Direct3D11ManagerDefaults() = default;
};

/*!
    \brief A renderer whose reserved operations do nothing; a renderer
    derived from it implements ReleaseView().
*/
class Direct3D11CallbackDefaults : public tavrin::dx11::Direct3D11CallbackInterface
{
public:
    //! Does nothing.
    void ReservedCallbackOperation1() override {}
    //! Does nothing.
    void ReservedCallbackOperation2() override {}
    //! Does nothing.
    void ReservedCallbackOperation3() override {}

protected:
    //! Protected, as the interface's: the widget never deletes a renderer.
    ~Direct3D11CallbackDefaults() = default;
};

#endif // DIRECTX11HOSTINTERFACEDEFAULTS_H
