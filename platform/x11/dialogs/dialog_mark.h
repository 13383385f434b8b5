// What a dialog window tells programs that check which dialog came up and what it shows (the
// end-to-end tests): _PELLAGO_DIALOG on the dialog's window, JSON text of its resource id,
// caption, focused control and every control with its id, kind, place in the window in pixels
// and what it shows. The window keeps it up to date while the dialog runs.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog_objects.h"
#include "platform/layout/pixel_rect.h"

namespace platform::x11 {

using layout::PixelRect;

// The dialog as JSON; placeOf gives a control's rectangle in the dialog's window.
std::string DialogMark(const RunningDialog& dialog,
                       const std::function<PixelRect(const DialogControl&)>& placeOf);

}  // namespace platform::x11
