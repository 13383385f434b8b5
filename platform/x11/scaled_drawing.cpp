#include "platform/x11/scaled_drawing.h"

#include <algorithm>
#include <cstdint>

#include "platform/x11/drawing/drawing.h"
#include "platform/x11/drawing/fonts.h"

namespace platform::x11 {

Bitmap Magnified(const Bitmap& bitmap, int scale) {
  Bitmap magnified;
  std::size_t size = static_cast<std::size_t>(std::max(0, bitmap.width)) *
                     static_cast<std::size_t>(std::max(0, bitmap.height));
  if (bitmap.pixels.size() < size || scale < 1) return magnified;
  magnified.width = bitmap.width * scale;
  magnified.height = bitmap.height * scale;
  magnified.pixels.reserve(size * scale * scale);
  for (int row = 0; row < bitmap.height; ++row) {
    auto start = bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
    std::size_t rowStart = magnified.pixels.size();
    for (auto pixel = start; pixel != start + bitmap.width; ++pixel) {
      magnified.pixels.insert(magnified.pixels.end(), static_cast<std::size_t>(scale), *pixel);
    }
    for (int copy = 1; copy < scale; ++copy) {
      magnified.pixels.insert(magnified.pixels.end(), magnified.pixels.begin() + rowStart,
                              magnified.pixels.begin() + rowStart + magnified.width);
    }
  }
  return magnified;
}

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

void BlitScaled(int x, int y, int w, int h, const Bitmap& bitmap, int srcX, int srcY, int scale) {
  if (scale <= 1) {
    DrawPixels(x, y, w, h, bitmap, srcX, srcY);
    return;
  }
  DrawPixels(x * scale, y * scale, w * scale, h * scale, Magnified(bitmap, scale), srcX * scale,
             srcY * scale);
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
