// Bitmaps magnified pixel by pixel and fonts at the scale.
#include "platform/x11/scaled_drawing.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Bitmap;
using platform::Font;
using platform::x11::Magnified;
using platform::x11::ScaledFont;

TEST(ScaledDrawing, EveryPixelBecomesASquareOfScalePixels) {
  Bitmap bitmap{3, 2, {1, 2, 3, 4, 5, 6}};
  Bitmap doubled = Magnified(bitmap, 2);
  EXPECT_EQ(doubled.width, 6);
  EXPECT_EQ(doubled.height, 4);
  EXPECT_EQ(doubled.pixels, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,  //
                                                   4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}));
  EXPECT_EQ(Magnified(bitmap, 1).pixels, bitmap.pixels);
  // A bitmap short of its pixels is not read past its end.
  EXPECT_TRUE(Magnified(Bitmap{4, 4, {1, 2}}, 2).pixels.empty());
}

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
