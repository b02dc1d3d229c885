#include "InputInjector.h"

// For a build with no way to send input to its window system.
const char *const InputInjector::method = "none";
const char *const InputInjector::qtPlatformName = "";

class InputInjector::Private
{};

InputInjector::InputInjector() = default;
InputInjector::~InputInjector() = default;

bool InputInjector::isValid() const
{
    return false;
}

bool InputInjector::moveTo(const QPoint &)
{
    return false;
}
