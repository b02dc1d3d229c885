#include "ScreenPresenter.h"

// For window systems that the stand-in has no CPU presenter for: on Windows
// frames reach the screen through Direct3D 11, which is a manager of its
// own, not a presenter of CPU frames. Frames stay in memory.
std::unique_ptr<ScreenPresenter> createScreenPresenter()
{
    return nullptr;
}
