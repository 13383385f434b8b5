// Filling and text at a window's scale (platform/common/scale.h): the logic draws in its own
// pixels, the window has `scale` screen pixels for each of them; text is drawn with fonts
// `scale` times their size. Bitmaps are enlarged pixel by pixel on the server
// (drawing/server_bitmaps.h).
#pragma once

#include <string>

#include "platform/common/scale.h"

namespace platform::x11 {

void FillScaled(const RECT& rect, COLORREF color, int scale);
void DrawTextScaled(const std::string& text, const RECT& rect, UINT format, const Font* font,
                    COLORREF color, int scale);

}  // namespace platform::x11
