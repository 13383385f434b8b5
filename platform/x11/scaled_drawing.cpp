#include "platform/x11/scaled_drawing.h"

#include <cstdint>

#include "platform/x11/drawing/drawing.h"
#include "platform/x11/drawing/fonts.h"

namespace platform::x11 {

Font ScaledFont(const Font* font, int scale) {
  Font scaled = font ? *font : Font{0, FW_BOLD, 0, "sans"};
  if (scaled.height == 0) scaled.height = -kDefaultFontPixels;
  scaled.height *= scale;
  return scaled;
}

RECT ScaledRect(const RECT& rect, int scale) {
  auto times = [scale](int16_t value) { return static_cast<int16_t>(value * scale); };
  return RECT{times(rect.left), times(rect.top), times(rect.right), times(rect.bottom)};
}

void FillScaled(const RECT& rect, COLORREF color, int scale) {
  FillRectangle(ScaledRect(rect, scale), color);
}

void DrawTextScaled(const std::string& text, const RECT& rect, UINT format, const Font* font,
                    COLORREF color, int scale) {
  if (scale <= 1) {
    DrawTextIn(text, rect, format, font, color);
    return;
  }
  Font scaled = ScaledFont(font, scale);
  DrawTextIn(text, ScaledRect(rect, scale), format, &scaled, color);
}

}  // namespace platform::x11
