// Dialog units (platform/layout/dialog_units.h) in pixels of the font FLTK draws dialogs with.
#pragma once

#include "platform/layout/dialog_units.h"

namespace platform::x11 {

using layout::DialogUnits;

// The units of a template's font of that many points. Every face the templates name is drawn
// with the desktop's sans-serif face, at the desktop's scale (scale.h). Needs the display open.
DialogUnits MeasureDialogUnits(int points);

}  // namespace platform::x11
