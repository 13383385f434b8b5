// Where the X11 desktop's DrawText puts each line, by the desktop's rules.
#include "platform/common/text_layout.h"

#include <gtest/gtest.h>

using platform::LayoutText;
using platform::LineMetrics;
using platform::PlacedLine;

namespace {

constexpr UINT kBottom = 0x0008;

// Every character 6 pixels wide; lines 13 pixels high (ascent 10, descent 3).
LineMetrics Fixed() {
  LineMetrics metrics;
  metrics.ascent = 10;
  metrics.descent = 3;
  metrics.width = [](const std::string& line) { return 6 * static_cast<int>(line.size()); };
  return metrics;
}

struct Case {
  const char* what;
  std::string text;
  UINT format;
  std::vector<PlacedLine> expected;
};

}  // namespace

TEST(TextLayout, PlacesLinesByTheFormat) {
  // 100 wide and 18 high; starting at 10 instead of 0 shows that the left edge is added in.
  const RECT rect{10, 0, 110, 18};
  const Case cases[] = {
      {"single line centred both ways",
       "abc",
       DT_SINGLELINE | DT_VCENTER | DT_CENTER,
       {{"abc", 51, 12}}},
      {"DT_VCENTER without DT_SINGLELINE starts at the top",
       "abc",
       DT_VCENTER | DT_CENTER,
       {{"abc", 51, 10}}},
      {"single line at the bottom", "abc", DT_SINGLELINE | kBottom, {{"abc", 10, 15}}},
      {"right aligned", "abc", DT_RIGHT, {{"abc", 92, 10}}},
      {"CR LF, LF and CR each break a line",
       "ab\r\ncd\ne\rf",
       DT_LEFT,
       {{"ab", 10, 10}, {"cd", 10, 23}, {"e", 10, 36}, {"f", 10, 49}}},
      {"each line centred on its own",
       "abcd\nab",
       DT_CENTER | DT_VCENTER,
       {{"abcd", 48, 10}, {"ab", 54, 23}}},
      {"a single line keeps its line ends", "ab\ncd", DT_SINGLELINE, {{"ab\ncd", 10, 10}}},
      {"wider than the rectangle, centred, spills on both sides",
       std::string(21, 'x'),
       DT_SINGLELINE | DT_CENTER,
       {{std::string(21, 'x'), -3, 10}}},
      {"empty text is one empty line", "", DT_SINGLELINE | DT_VCENTER, {{"", 10, 12}}},
  };
  for (const Case& c : cases) {
    std::vector<PlacedLine> placed = LayoutText(c.text, rect, c.format, Fixed());
    // Stops here on a different count, since the loop below reads expected at each placed index.
    ASSERT_EQ(placed.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].text, c.expected[i].text) << c.what << ", line " << i;
      EXPECT_EQ(placed[i].x, c.expected[i].x) << c.what << ", line " << i;
      EXPECT_EQ(placed[i].baseline, c.expected[i].baseline) << c.what << ", line " << i;
    }
  }
}
