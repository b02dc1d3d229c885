#ifndef BOOKKEEPINGMANAGER_H
#define BOOKKEEPINGMANAGER_H

#include <DirectX11HostInterfaceDefaults.h>

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qstringlist.h>

#include <functional>

class StandInManagerBase;

// Passes every call on to a stand-in manager and keeps the books a real
// manager depends on: how often windows were attached and detached, which
// are attached now, the view ids that were given out, and every call that
// would have made a real manager draw into the void or build a second swap
// chain: a RenderWindow of a window that is not attached or no longer
// exists, an AttachWindow of a window that no longer exists or is attached
// already.
class BookkeepingManager : public Direct3D11ManagerDefaults
{
public:
    using Liveness = std::function<bool(WId window)>;

    BookkeepingManager(StandInManagerBase &manager, Liveness isAlive);
    virtual ~BookkeepingManager() = default;

    void AttachWindow(WId window) override;
    void DetachWindow(WId window) override;
    void RenderWindow(WId window) override;
    void SetWindowRenderer(WId window, tavrin::dx11::Direct3D11CallbackInterface *renderer,
                           qint32 viewId) override;
    qint32 LookupViewId(WId window) override;

    int attachCalls() const { return m_attachCalls; }
    int detachCalls() const { return m_detachCalls; }
    QList<WId> attachedWindows() const { return m_attached.values(); }
    QSet<qint32> viewsGiven() const { return m_viewsGiven; }
    // The faulty calls, each described once with how often it came.
    QString faults() const;

    // Runs once, inside the next AttachWindow, after the manager attached
    // the window: as a host's manager that changes the host's windows
    // while it is called.
    void runInsideNextAttach(std::function<void()> action);

private:
    void fault(const QString &what);

    StandInManagerBase &m_manager;
    Liveness m_isAlive;
    int m_attachCalls = 0;
    int m_detachCalls = 0;
    QSet<WId> m_attached;
    QSet<qint32> m_viewsGiven;
    QStringList m_faultOrder;
    QHash<QString, int> m_faultCounts;
    std::function<void()> m_insideNextAttach;
};

#endif // BOOKKEEPINGMANAGER_H
