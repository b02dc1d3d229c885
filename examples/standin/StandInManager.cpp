/*
 * Carries a frame from a window's renderer to the presenter: the window handle leads to the
 * renderer, which draws at the size the presenter reports, and only a presented frame is counted.
 */
#include "StandInManager.h"

#include "StandInRenderer.h"

void StandInManager::RenderWindow(WId window)
{
    StandInRenderer *windowRenderer = renderer(window);
    if (!windowRenderer)
        return;
    const QSize size = m_presenter.windowSize(window);
    // Empty for a window the presenter doesn't know, so the renderer is never asked for a frame
    // without pixels.
    if (size.isEmpty())
        return;
    m_presenter.present(window, windowRenderer->renderFrame(LookupViewId(window), size));
    countPresentedFrame();
}

StandInRenderer *StandInManager::renderer(WId window) const
{
    const AttachedWindow *attached = attachedWindow(window);
    // Only renderers of this library are kept (canDrawWith).
    return attached ? static_cast<StandInRenderer *>(attached->renderer) : nullptr;
}

// Renderers of other libraries cannot draw for this one.
bool StandInManager::canDrawWith(tavrin::dx11::Direct3D11CallbackInterface *renderer) const
{
    return dynamic_cast<StandInRenderer *>(renderer) != nullptr;
}

void StandInManager::releaseWindow(WId window)
{
    m_presenter.forget(window);
}
