#include "StandInManager.h"

#include "StandInRenderer.h"

void StandInManager::AttachWindow(WId window)
{
    if (window != 0 && !m_windows.contains(window))
        m_windows.insert(window, AttachedWindow());
}

void StandInManager::DetachWindow(WId window)
{
    m_windows.remove(window);
    m_presenter.forget(window);
}

void StandInManager::SetWindowRenderer(WId window,
                                       tavrin::dx11::Direct3D11CallbackInterface *renderer,
                                       qint32 requestedViewId)
{
    auto attached = m_windows.find(window);
    if (attached == m_windows.end())
        return;
    // Renderers of other libraries cannot draw for this one.
    attached->renderer = dynamic_cast<StandInRenderer *>(renderer);
    if (!attached->renderer)
        attached->viewId = -1;
    else
        attached->viewId = requestedViewId >= 0 ? requestedViewId : m_nextViewId++;
}

void StandInManager::RenderWindow(WId window)
{
    const auto attached = m_windows.constFind(window);
    if (attached == m_windows.cend() || !attached->renderer)
        return;
    const QSize size = m_presenter.windowSize(window);
    if (size.isEmpty())
        return;
    m_presenter.present(window, attached->renderer->renderFrame(attached->viewId, size));
    ++m_framesPresented;
}

qint32 StandInManager::LookupViewId(WId window)
{
    const auto attached = m_windows.constFind(window);
    return attached == m_windows.cend() ? -1 : attached->viewId;
}
