#include "PendingInput.h"

// The window system's queue cannot be read here. A posted paint, as
// update() posts it, comes after the input that Qt has taken in; a paint at
// once would go before it.
NextFrame nextFrameBehindInput(InputOrder &)
{
    return NextFrame::AfterPostedEvents;
}
