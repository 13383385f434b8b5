// The drawing primitives of the platform's device contexts, on the window FLTK draws on now (in
// a window's draw(), or after make_current() for a device context got outside of painting).
// Bitmaps are drawn from their copies on the server (server_bitmaps.h).
#pragma once

#include <string>

#include "platform/objects.h"
#include "platform/types.h"

namespace platform::x11 {

void FillRectangle(const RECT& rect, COLORREF color);
// Draws the text by DrawText's rules (see text_layout.h), clipped to the rectangle, on a
// transparent background. No font means the desktop's system font.
void DrawTextIn(const std::string& text, const RECT& rect, UINT format, const Font* font,
                COLORREF color);

}  // namespace platform::x11
