#include "ResidentMemory.h"

#include <QtCore/qbytearraylist.h>
#include <QtCore/qfile.h>

#include <unistd.h>

qint64 residentMemoryBytes()
{
    // The second field of statm is the resident set, in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}
