// Filling and text at a window's scale (scale.h): the logic draws in its own pixels, the window
// has `scale` screen pixels for each of them; text is drawn with fonts `scale` times their size.
// Bitmaps are enlarged pixel by pixel on the server (drawing/server_bitmaps.h).
#pragma once

#include <string>

#include "platform/objects.h"
#include "platform/types.h"

namespace platform::x11 {

// The font the logic asks for, `scale` times its size; no font is the system font.
Font ScaledFont(const Font* font, int scale);

// A rectangle in the logic's pixels, in the window's.
RECT ScaledRect(const RECT& rect, int scale);

void FillScaled(const RECT& rect, COLORREF color, int scale);
void DrawTextScaled(const std::string& text, const RECT& rect, UINT format, const Font* font,
                    COLORREF color, int scale);

}  // namespace platform::x11
