#include "ScreenAgent.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qthread.h>
#include <QtGui/qcolorspace.h>
#include <QtWidgets/qwidget.h>

namespace {
// Generous: the script answers within a fraction of a second.
constexpr int AnswerLimitMs = 30000;

QString agentFolder()
{
    return qEnvironmentVariable("DIRECTX11WIDGET_SCREEN_AGENT");
}

// Sends one request and waits for its answer; returns the path the request
// had, without its suffix, or an empty string when no answer came or the
// command failed.
QString request(const QByteArray &line)
{
    static int counter = 0;
    const QDir folder(agentFolder());
    const QString base = folder.filePath(QStringLiteral("%1").arg(++counter, 5, 10, QChar('0')));
    {
        QFile partial(base + QStringLiteral(".partial-request"));
        if (!partial.open(QIODevice::WriteOnly) || partial.write(line + '\n') != line.size() + 1)
            return QString();
    }
    // Renamed when complete, so that the script never reads half of it.
    if (!QFile::rename(base + QStringLiteral(".partial-request"), base + QStringLiteral(".request")))
        return QString();

    QFile answer(base + QStringLiteral(".answer"));
    QElapsedTimer clock;
    clock.start();
    while (!answer.exists()) {
        if (clock.elapsed() > AnswerLimitMs)
            return QString();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    if (!answer.open(QIODevice::ReadOnly) || answer.readAll().trimmed() != "0")
        return QString();
    return base;
}
} // namespace

bool ScreenAgent::isAvailable()
{
    return !agentFolder().isEmpty() && QDir(agentFolder()).exists();
}

QImage ScreenAgent::grab(const QRect &area)
{
    const QByteArray line = QByteArrayLiteral("shot ") + QByteArray::number(area.x()) + ' '
                            + QByteArray::number(area.y()) + ' ' + QByteArray::number(area.width())
                            + ' ' + QByteArray::number(area.height());
    const QString base = request(line);
    if (base.isEmpty())
        return QImage();
    QImage shot(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".png"));
    // The file names the screen's colour space (sRGB), which Qt 6 reads
    // into the image and compares too; the frames that tests compare a shot
    // with carry none. The pixels are the screen's either way.
    shot.setColorSpace(QColorSpace());
    return shot.convertToFormat(QImage::Format_RGB32);
}

QImage ScreenAgent::grabWidget(const QWidget *widget)
{
    return grab(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

bool ScreenAgent::xdotool(const QStringList &arguments)
{
    return !request("xdotool " + arguments.join(QLatin1Char(' ')).toUtf8()).isEmpty();
}
