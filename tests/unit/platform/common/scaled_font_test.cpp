// Fonts at the scale.
#include "platform/common/scale.h"

#include <gtest/gtest.h>

using platform::Font;
using platform::ScaledFont;

TEST(ScaledDrawing, FontsGrowByTheScaleWhateverSizeTheyAskFor) {
  struct Case {
    int height;  // as the logic asks: negative character height, positive cell, 0 default
    int scaled;
  };
  for (const Case& c : {Case{-11, -22}, Case{16, 32}, Case{0, -26}}) {
    Font font{c.height, 400, 0, "Helv"};
    Font scaled = ScaledFont(&font, 2);
    EXPECT_EQ(scaled.height, c.scaled) << c.height;
    EXPECT_EQ(scaled.face, "Helv");
  }
  // No font is the system font: bold sans at the default size.
  Font system = ScaledFont(nullptr, 2);
  EXPECT_EQ(system.height, -26);
  EXPECT_EQ(system.weight, 700);
}
