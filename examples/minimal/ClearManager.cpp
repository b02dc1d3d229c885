#include "ClearManager.h"

// What every platform keeps: a view id for each attached window, counting
// up from 0, and the renderer the widget set for it.

void ClearManager::AttachWindow(WId window)
{
    m_views[window].id = m_nextViewId++;
}

void ClearManager::DetachWindow(WId window)
{
    m_views.erase(window); // harmless for a window never attached
}

void ClearManager::SetWindowRenderer(WId window,
                                     tavrin::dx11::Direct3D11CallbackInterface *renderer, qint32)
{
    const auto view = m_views.find(window);
    if (view != m_views.end())
        view->second.renderer = dynamic_cast<ClearRenderer *>(renderer);
}

void ClearManager::RenderWindow(WId window)
{
    const auto view = m_views.find(window);
    if (view != m_views.end() && view->second.renderer)
        fill(window, view->second);
}

qint32 ClearManager::LookupViewId(WId window)
{
    const auto view = m_views.find(window);
    return view == m_views.end() ? -1 : view->second.id;
}
