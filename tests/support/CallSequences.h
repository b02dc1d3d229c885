#ifndef CALLSEQUENCES_H
#define CALLSEQUENCES_H

#include <QtCore/qstringlist.h>

// The calls that the widget makes on the host's objects, in the words of a
// CallLog, each written once for every test that expects them; the library's
// call table is made of these. M is a manager, W one of the widget's windows,
// R a renderer ("null" when none is bound) and v the view id that M answers.
namespace CallSequences {

// What GetViewId() asks: M.LookupViewId(W).
QStringList lookup(const QString &manager, const QString &window);
// The window leaves M: M.LookupViewId(W), R.ReleaseView(v) when a renderer is
// bound and v is 0 or more, M.DetachWindow(W).
QStringList release(const QString &manager, const QString &window, const QString &renderer,
                    qint32 viewId);
// The window comes to M with R: M.AttachWindow(W), M.SetWindowRenderer(W, R, -1).
QStringList attach(const QString &manager, const QString &window, const QString &renderer);
// How shutdown() ends: M.DetachWindow(W).
QStringList detach(const QString &manager, const QString &window);
// The call of a paint that renders: M.RenderWindow(W).
QString render(const QString &manager, const QString &window);
// A paint that renders: M.RenderWindow(W), then the signal viewUpdated.
QStringList frame(const QString &manager, const QString &window);

} // namespace CallSequences

#endif // CALLSEQUENCES_H
