/*
 * Keeps one hash entry per attached window, and everything else here reads or changes that entry.
 * Attaching has to come first: for an unknown window, setting a renderer does nothing and the view
 * id is -1.
 */
#include "StandInManagerBase.h"

void StandInManagerBase::AttachWindow(WId window)
{
    // Inserting again would replace the entry and lose its renderer and view id.
    if (window != 0 && !m_windows.contains(window))
        m_windows.insert(window, AttachedWindow());
}

// Harmless for a window never attached, for a second call and for 0.
void StandInManagerBase::DetachWindow(WId window)
{
    if (m_windows.remove(window) > 0)
        releaseWindow(window);
}

void StandInManagerBase::SetWindowRenderer(WId window,
                                           tavrin::dx11::Direct3D11CallbackInterface *renderer,
                                           qint32 requestedViewId)
{
    const auto attached = m_windows.find(window);
    if (attached == m_windows.end())
        return;
    attached->renderer = renderer && canDrawWith(renderer) ? renderer : nullptr;
    // A refused or null renderer also clears the id. Negative requests draw on the counter: the
    // first gets 0, the next 1.
    if (!attached->renderer)
        attached->viewId = -1;
    else
        attached->viewId = requestedViewId >= 0 ? requestedViewId : m_nextViewId++;
}

qint32 StandInManagerBase::LookupViewId(WId window)
{
    const AttachedWindow *attached = attachedWindow(window);
    return attached ? attached->viewId : -1;
}

// The pointer leads into the hash, so don't hold it across an attach or detach.
const StandInManagerBase::AttachedWindow *StandInManagerBase::attachedWindow(WId window) const
{
    const auto attached = m_windows.constFind(window);
    return attached == m_windows.cend() ? nullptr : &attached.value();
}
