#include "InputAgent.h"

#include <InputInjector.h>
#include <cpu/CpuFrameManager.h>

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtGui/qguiapplication.h>
#include <QtWidgets/qwidget.h>

class InputAgent::Platform
{
public:
    CpuFrameManager manager;
    InputInjector injector;
};

InputAgent::InputAgent()
    : m_platform(new Platform)
{
}

InputAgent::~InputAgent() = default;

QString InputAgent::unavailability()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs Qt's xcb platform and an X server");
    return QString();
}

QString InputAgent::fault()
{
    if (!InputInjector().isValid())
        return QStringLiteral("the X server cannot be reached with %1")
            .arg(QLatin1String(InputInjector::method));
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is not installed");
    return QString();
}

StandInManagerBase &InputAgent::manager()
{
    return m_platform->manager;
}

bool InputAgent::movePointer(const QPoint &global)
{
    m_platform->injector.moveTo(global);
    return true;
}

bool InputAgent::focus(QWidget *window)
{
    return xdotool({"windowfocus", "--sync", QString::number(window->winId())});
}

bool InputAgent::xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}
