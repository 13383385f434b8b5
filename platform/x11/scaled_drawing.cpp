/*
 * Turns the logic's rectangles and fonts into screen pixels by multiplying them by the scale, then
 * hands them to the plain drawing calls.
 */
#include "platform/x11/scaled_drawing.h"

#include "platform/x11/drawing/drawing.h"
#include "platform/x11/drawing/fonts.h"

namespace platform::x11 {

void FillScaled(const RECT& rect, COLORREF color, int scale) {
  FillRectangle(ScaledRect(rect, scale), color);
}

void DrawTextScaled(const std::string& text, const RECT& rect, UINT format, const Font* font,
                    COLORREF color, int scale) {
  // At scale 1 the caller's font pointer goes through untouched.
  if (scale <= 1) {
    DrawTextIn(text, rect, format, font, color);
    return;
  }
  Font scaled = ScaledFont(font, scale);
  DrawTextIn(text, ScaledRect(rect, scale), format, &scaled, color);
}

}  // namespace platform::x11
