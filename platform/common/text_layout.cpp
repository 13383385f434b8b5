/*
 * Splits the text first, then picks the top of the first line, then places each line one line
 * height (ascent plus descent) below the one before. Nothing is clipped or wrapped, so lines may
 * run past the rectangle.
 */
#include "platform/common/text_layout.h"

namespace platform {

namespace {

constexpr UINT kBottom = 0x0008;  // DT_BOTTOM

// The list starts with one empty line, so an empty text still gives a line and a closing line end
// adds an empty one: "a\r\n" becomes "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

int LineLeft(const std::string& line, const RECT& rect, UINT format, const LineMetrics& metrics) {
  // Centring wins when DT_RIGHT is set too.
  if (format & DT_CENTER) return (rect.left + rect.right - metrics.width(line)) / 2;
  if (format & DT_RIGHT) return rect.right - metrics.width(line);
  return rect.left;
}

}  // namespace

std::vector<PlacedLine> LayoutText(const std::string& text, const RECT& rect, UINT format,
                                   const LineMetrics& metrics) {
  int lineHeight = metrics.ascent + metrics.descent;
  bool single = (format & DT_SINGLELINE) != 0;
  std::vector<std::string> lines = single ? std::vector<std::string>{text} : SplitLines(text);
  int top = rect.top;
  if (single && (format & DT_VCENTER)) {
    top = (rect.top + rect.bottom - lineHeight) / 2;
  } else if (single && (format & kBottom)) {
    top = rect.bottom - lineHeight;
  }
  std::vector<PlacedLine> placed;
  placed.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int lineTop = top + static_cast<int>(i) * lineHeight;
    placed.push_back(
        PlacedLine{lines[i], LineLeft(lines[i], rect, format, metrics), lineTop + metrics.ascent});
  }
  return placed;
}

}  // namespace platform
