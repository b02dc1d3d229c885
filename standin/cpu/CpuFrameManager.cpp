/*
 * Joins the window entries of the base class to the presenter: RenderWindow looks up the renderer,
 * asks the size, draws and presents in one synchronous call.
 */
#include "CpuFrameManager.h"

#include "CpuFrameRenderer.h"

void CpuFrameManager::RenderWindow(WId window)
{
    CpuFrameRenderer *windowRenderer = renderer(window);
    if (!windowRenderer)
        return;
    // Asked anew for each frame, so a resize shows in the next one. Without an area, nothing is
    // drawn or counted.
    const QSize size = m_presenter.windowSize(window);
    if (size.isEmpty())
        return;
    m_presenter.present(window, windowRenderer->renderFrame(LookupViewId(window), size));
    countPresentedFrame();
}

CpuFrameRenderer *CpuFrameManager::renderer(WId window) const
{
    const AttachedWindow *attached = attachedWindow(window);
    // Only renderers of this library are kept (canDrawWith).
    return attached ? static_cast<CpuFrameRenderer *>(attached->renderer) : nullptr;
}

// Renderers of other libraries cannot draw for this one.
bool CpuFrameManager::canDrawWith(tavrin::dx11::Direct3D11CallbackInterface *renderer) const
{
    // The static_cast in renderer() relies on this check.
    return dynamic_cast<CpuFrameRenderer *>(renderer) != nullptr;
}

void CpuFrameManager::releaseWindow(WId window)
{
    m_presenter.forget(window);
}
