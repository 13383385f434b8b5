// The desktop's font rules: which families a logical font asks for, bold or not, at what size.
#include "platform/font_request.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using platform::Font;
using platform::FontRequest;
using platform::RequestFont;

const std::string kFallbacks = platform::kFallbackFamilies;

TEST(FontRequest, SizesInPixels) {
  struct Case {
    int height;
    int pixels;
    bool line;
  };
  const Case cases[] = {
      {-12, 10, false},       // the bar's default size
      {-24, 20, false},       // the same at twice the scale
      {-36, 30, false},       // and at three times
      {-13, 11, false},       // rounded to the nearest pixel
      {-1, 1, false},         // never below one pixel
      {0, 11, false},         // no size is the system font's
      {INT_MIN, 400, false},  // a hand-edited size, bounded
      {14, 14, true},         // a line height, measured in the face by the desktop
      {INT_MAX, 400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Font font{c.height, FW_NORMAL, 0, "Helv"};
    FontRequest request = RequestFont(&font);
    EXPECT_EQ(request.pixels, c.pixels);
    EXPECT_EQ(request.line, c.line);
  }
}

TEST(FontRequest, FamiliesStartWithTheNamedFaceAsOneName) {
  struct Case {
    const char* face;
    std::string families;
  };
  const Case cases[] = {
      {"Helv", "Helv," + kFallbacks},
      {"DejaVu Sans", "DejaVu Sans," + kFallbacks},
      // Commas, hyphens and colons would make a list, an XLFD or properties of one name.
      {"Arial,Courier", "ArialCourier," + kFallbacks},
      {"-misc-fixed-*", "miscfixed*," + kFallbacks},
      {"Sans:weight=200", "Sansweight=200," + kFallbacks},
      {"Line\nbreak", "Linebreak," + kFallbacks},
      {"", kFallbacks},
      {",-:", kFallbacks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    Font font{-12, FW_NORMAL, 0, c.face};
    EXPECT_EQ(RequestFont(&font).families, c.families);
  }
  Font longName{-12, FW_NORMAL, 0, std::string(300, 'x')};
  EXPECT_EQ(RequestFont(&longName).families, std::string(80, 'x') + "," + kFallbacks);
}

TEST(FontRequest, WeightsFromSemiboldUpAreBoldAndNoFontIsTheSystemFont) {
  for (int weight : {FW_NORMAL, 599}) {
    Font font{-12, weight, 0, "Helv"};
    EXPECT_FALSE(RequestFont(&font).bold) << weight;
  }
  for (int weight : {600, FW_BOLD, 900}) {
    Font font{-12, weight, 0, "Helv"};
    EXPECT_TRUE(RequestFont(&font).bold) << weight;
  }
  FontRequest system = RequestFont(nullptr);
  EXPECT_TRUE(system.bold);
  EXPECT_EQ(system.pixels, 11);
  EXPECT_EQ(system.families, "sans," + kFallbacks);
}

}  // namespace
