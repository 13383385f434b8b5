// Where DrawText puts the lines of a text in its rectangle, by the desktop's rules: without
// DT_SINGLELINE the text breaks at CR, LF and CR LF and starts at the top, whatever DT_VCENTER
// says; with it the text is one line, centred vertically by DT_VCENTER or put at the bottom by
// DT_BOTTOM. DT_CENTER and DT_RIGHT place each line across.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct LineMetrics {
  int ascent = 0;
  int descent = 0;
  std::function<int(const std::string&)> width;  // the advance of a line in pixels
};

struct PlacedLine {
  std::string text;
  int x = 0;
  int baseline = 0;
};

std::vector<PlacedLine> LayoutText(const std::string& text, const RECT& rect, UINT format,
                                   const LineMetrics& metrics);

}  // namespace platform
