/*
 * Moves the pointer through an injector kept as long as the agent, and sends clicks, keys and
 * focus by running xdotool.
 */
#include "InputAgent.h"

#include <InputInjector.h>

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtWidgets/qwidget.h>

class InputAgent::Platform
{
public:
    InputInjector injector;
};

InputAgent::InputAgent()
    : m_platform(new Platform)
{
}

// Defined here, where Platform is complete, as the unique_ptr needs that to delete it.
InputAgent::~InputAgent() = default;

QString InputAgent::inputFault()
{
    if (!InputInjector().isValid())
        return QStringLiteral("the X server cannot be reached with %1")
            .arg(QLatin1String(InputInjector::method));
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is not installed");
    return QString();
}

bool InputAgent::movePointer(const QPoint &global)
{
    return m_platform->injector.moveTo(global);
}

bool InputAgent::focus(QWidget *window)
{
    return xdotool({"windowfocus", "--sync", QString::number(window->winId())});
}

bool InputAgent::xdotool(const QStringList &arguments)
{
    // Blocks until xdotool exits; a failed start or a crash gives a negative result, so it counts
    // as not sent.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}
