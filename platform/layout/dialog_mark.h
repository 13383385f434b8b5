// What a dialog window tells programs that check which dialog came up and what it shows (the
// end-to-end tests; on X11 as _PELLAGO_DIALOG on the dialog's window, on Wayland in the answer to
// a sync): JSON text of its resource id, caption, focused control and every control with its id,
// kind, place in the window in pixels and what it shows.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog_objects.h"
#include "platform/layout/pixel_rect.h"

namespace platform::layout {

// A text as a JSON string, quoted, as UTF-8.
std::string JsonText(const std::string& text);

// The dialog as JSON; placeOf gives a control's rectangle in the dialog's window.
std::string DialogMark(const RunningDialog& dialog,
                       const std::function<PixelRect(const DialogControl&)>& placeOf);

}  // namespace platform::layout
