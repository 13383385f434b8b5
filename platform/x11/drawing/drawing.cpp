#include "platform/x11/drawing/drawing.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

#include "platform/common/host_text.h"
#include "platform/common/text_layout.h"
#include "platform/x11/drawing/fonts.h"

namespace platform::x11 {

namespace {

void UseColor(COLORREF color) {
  fl_color(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

void FillRectangle(const RECT& rect, COLORREF color) {
  int w = rect.right - rect.left;
  int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  UseColor(color);
  fl_rectf(rect.left, rect.top, w, h);
}

void DrawTextIn(const std::string& text, const RECT& rect, UINT format, const Font* font,
                COLORREF color) {
  FontChoice choice = ChooseFont(font);
  fl_font(choice.face, choice.size);
  LineMetrics metrics;
  metrics.descent = std::max(0, fl_descent());
  metrics.ascent = std::max(0, fl_height() - metrics.descent);
  metrics.width = [](const std::string& line) {
    return static_cast<int>(fl_width(line.c_str(), static_cast<int>(line.size())));
  };
  std::vector<PlacedLine> lines = LayoutText(ToUtf8(text), rect, format, metrics);
  fl_push_clip(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  UseColor(color);
  for (const PlacedLine& line : lines) {
    fl_draw(line.text.c_str(), static_cast<int>(line.text.size()), line.x, line.baseline);
  }
  fl_pop_clip();
}

}  // namespace platform::x11
