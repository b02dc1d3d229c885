/*
 * Checks a call against m_attached and the liveness callback, then passes it to the wrapped
 * manager whether or not it was faulty. Faults are therefore only counted, and a test reads them
 * afterwards through faults(). AttachWindow and DetachWindow keep m_attached up to date, which
 * RenderWindow relies on.
 */
#include "BookkeepingManager.h"

#include <common/StandInManagerBase.h>

namespace {
QString handle(WId window)
{
    return QStringLiteral("0x%1").arg(quintptr(window), 0, 16);
}
} // namespace

BookkeepingManager::BookkeepingManager(StandInManagerBase &manager, Liveness isAlive)
    : m_manager(manager)
    , m_isAlive(std::move(isAlive))
{
}

void BookkeepingManager::AttachWindow(WId window)
{
    ++m_attachCalls;
    if (!m_isAlive(window))
        fault(
            QStringLiteral("AttachWindow(%1) of a window that does not exist").arg(handle(window)));
    else if (m_attached.contains(window))
        fault(QStringLiteral("AttachWindow(%1) of an attached window").arg(handle(window)));
    // Being a set, this holds a window attached twice only once, so a single DetachWindow removes
    // it.
    m_attached.insert(window);
    m_manager.AttachWindow(window);
    if (m_insideNextAttach) {
        // The action is taken out and the member cleared before it runs, because the action may
        // attach another window or set a new action; otherwise the nested AttachWindow would run
        // it again.
        const std::function<void()> action = std::move(m_insideNextAttach);
        m_insideNextAttach = nullptr;
        action();
    }
}

void BookkeepingManager::DetachWindow(WId window)
{
    ++m_detachCalls;
    m_attached.remove(window);
    m_manager.DetachWindow(window);
}

void BookkeepingManager::RenderWindow(WId window)
{
    if (!m_attached.contains(window))
        fault(QStringLiteral("RenderWindow(%1) of a window not attached").arg(handle(window)));
    else if (!m_isAlive(window))
        fault(QStringLiteral("RenderWindow(%1) of a window that no longer exists")
                  .arg(handle(window)));
    m_manager.RenderWindow(window);
}

void BookkeepingManager::SetWindowRenderer(WId window,
                                           tavrin::dx11::Direct3D11CallbackInterface *renderer,
                                           qint32 viewId)
{
    m_manager.SetWindowRenderer(window, renderer, viewId);
    // The id is asked for after the renderer is set, since the manager's answer may differ from
    // the viewId passed in; negative answers mean no view and are not collected.
    const qint32 given = m_manager.LookupViewId(window);
    if (given >= 0)
        m_viewsGiven.insert(given);
}

qint32 BookkeepingManager::LookupViewId(WId window)
{
    return m_manager.LookupViewId(window);
}

QString BookkeepingManager::faults() const
{
    // m_faultOrder keeps the order of first occurrence, which a QHash would lose. Two equal faults
    // for handle 31 read "2 x RenderWindow(0x1f) of a window not attached".
    QStringList lines;
    for (const QString &what : m_faultOrder)
        lines << QStringLiteral("%1 x %2").arg(m_faultCounts.value(what)).arg(what);
    return lines.join(QStringLiteral("; "));
}

void BookkeepingManager::runInsideNextAttach(std::function<void()> action)
{
    m_insideNextAttach = std::move(action);
}

void BookkeepingManager::fault(const QString &what)
{
    if (!m_faultCounts.contains(what))
        m_faultOrder << what;
    ++m_faultCounts[what];
}
