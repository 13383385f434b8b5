// The desktop's scale from PELLAGO_SCALE and Xft.dpi.
#include "platform/common/scale.h"

#include <gtest/gtest.h>

#include <optional>

using platform::ChooseScale;
using platform::ParseScaleSetting;
using platform::ScaleForDpi;

TEST(Scale, SettingIsAWholeNumberFromOneToEight) {
  EXPECT_EQ(ParseScaleSetting("1"), 1);
  EXPECT_EQ(ParseScaleSetting("2"), 2);
  EXPECT_EQ(ParseScaleSetting("8"), 8);
  // The text must be one digit and nothing else: signs, blanks and fractions are refused, not
  // trimmed or rounded.
  for (const char* bad :
       {"", "abc", "0", "9", "100", "-2", "+2", " 2", "2 ", "1.5", "2x", "99999999999999999999"}) {
    EXPECT_EQ(ParseScaleSetting(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(ParseScaleSetting(nullptr), std::nullopt);
}

TEST(Scale, DpiOverNinetySixRoundsToTheNearestWholeFactor) {
  struct Case {
    const char* dpi;
    int scale;
  };
  // Halves round up: 144 / 96 = 1.5 gives 2 and 240 / 96 = 2.5 gives 3, while 143.9 stays at 1.
  // The result is held between 1 and 8, and text that is no positive finite number gives 1; a
  // trailing blank is let pass here, trailing letters are not.
  for (const Case& c :
       {Case{"96", 1}, Case{"143.9", 1}, Case{"144", 2}, Case{"192", 2}, Case{"240", 3},
        Case{"288", 3}, Case{"72", 1}, Case{"1", 1}, Case{"100000", 8}, Case{"192 ", 2},
        Case{nullptr, 1}, Case{"", 1}, Case{"abc", 1}, Case{"-192", 1}, Case{"0", 1},
        Case{"nan", 1}, Case{"inf", 1}, Case{"192dpi", 1}}) {
    EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << (c.dpi ? c.dpi : "(none)");
  }
}

TEST(Scale, ValidSettingWinsOverDpiAndABadOneLeavesItToDpi) {
  EXPECT_EQ(ChooseScale("1", "192"), 1);
  EXPECT_EQ(ChooseScale("3", nullptr), 3);
  EXPECT_EQ(ChooseScale("abc", "192"), 2);
  EXPECT_EQ(ChooseScale("0", nullptr), 1);
  EXPECT_EQ(ChooseScale(nullptr, "288"), 3);
}
