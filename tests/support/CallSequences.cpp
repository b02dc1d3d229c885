/*
 * Builds expected lines from one helper that puts the object's name before the text of
 * CallLog::call, so operations and arguments are spelled as the log spells them. Longer sequences
 * reuse the shorter ones: release() wraps lookup() and detach(), and frame() starts with render().
 */
#include "CallSequences.h"

#include "CallLog.h"

namespace {
QString callOf(const QString &object, const char *operation, const QStringList &arguments)
{
    return object + QLatin1Char('.') + CallLog::call(operation, arguments);
}
} // namespace

namespace CallSequences {

QStringList lookup(const QString &manager, const QString &window)
{
    return {callOf(manager, "LookupViewId", {window})};
}

QStringList release(const QString &manager, const QString &window, const QString &renderer,
                    qint32 viewId)
{
    QStringList calls = lookup(manager, window);
    // With renderer "r" and viewId 0, "r.ReleaseView(0)" stands between lookup and detach; with
    // "null" or -1, just those two lines remain.
    if (renderer != QLatin1String("null") && viewId >= 0)
        calls << callOf(renderer, "ReleaseView", {QString::number(viewId)});
    return calls + detach(manager, window);
}

QStringList attach(const QString &manager, const QString &window, const QString &renderer)
{
    return {callOf(manager, "AttachWindow", {window}),
            callOf(manager, "SetWindowRenderer", {window, renderer, QStringLiteral("-1")})};
}

QStringList detach(const QString &manager, const QString &window)
{
    return {callOf(manager, "DetachWindow", {window})};
}

QString render(const QString &manager, const QString &window)
{
    return callOf(manager, "RenderWindow", {window});
}

QStringList frame(const QString &manager, const QString &window)
{
    return {render(manager, window), QStringLiteral("viewUpdated")};
}

} // namespace CallSequences
