// The one-line text prompt (TInputDialog) on X: the caption, the prompt, a field holding the
// initial text selected, at most maxChars bytes, OK and Cancel. Enter is OK; Escape and the
// window manager's close are Cancel. The prompt's window carries the prompt as _PELLAGO_PROMPT.
#pragma once

#include "platform/backend.h"

namespace platform::x11 {

// Returns true on OK, with request.text holding what was typed.
bool RunInputPrompt(InputRequest& request);

}  // namespace platform::x11
