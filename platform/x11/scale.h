// The scale of the X11 desktop (platform/common/scale.h): PELLAGO_SCALE, else the display's
// Xft.dpi.
#pragma once

#include "platform/common/scale.h"

namespace platform::x11 {

// Reads PELLAGO_SCALE and the display's Xft.dpi and makes their factor the one in use. A
// PELLAGO_SCALE that is set but not valid is named in one line on stderr. FLTK's default text
// size is scaled too. Needs the display.
void UseDisplayScale();

}  // namespace platform::x11
