// What keeping on top decides from the windows found above the bar: a window that answers each
// restack by covering the bar again is left above after a few answers; others are not.
#include <gtest/gtest.h>

// After GoogleTest, whose None the X headers' macro would otherwise rename.
#include "platform/x11/stay_on_top.h"

namespace platform::x11 {
namespace {

constexpr Window kKeeper = 7;
constexpr Window kTerminal = 9;

TEST(CoverWatch, AWindowAnsweringEveryRestackIsLeftAboveAfterAFewAnswers) {
  CoverWatch watch;
  double now = 100.0;
  int restacks = 0;
  while (watch.Decide({kKeeper}, now)) {
    ++restacks;
    now += 0.01;
    ASSERT_LT(restacks, 10);
  }
  EXPECT_EQ(restacks, CoverWatch::kAnswersOfAKeeper - 1);
  // Over a window below the keeper the bar goes directly above that window, under the keeper;
  // over one at the top it goes to the top.
  EXPECT_EQ(watch.Decide({kTerminal, kKeeper}, now), kTerminal);
  EXPECT_EQ(watch.Decide({kKeeper, kTerminal}, now), std::optional<Window>(0));
  // Once unmapped it is no longer known to keep on top.
  watch.Forget(kKeeper);
  EXPECT_EQ(watch.Decide({kKeeper}, now + 5), std::optional<Window>(0));
}

TEST(CoverWatch, WindowsRaisedNowAndThenAreAlwaysAnswered) {
  CoverWatch watch;
  EXPECT_EQ(watch.Decide({}, 0), std::nullopt) << "nothing above: no restack";
  for (int i = 0; i < 10; ++i) {
    // Raised again more than a second after the bar's last restack.
    EXPECT_EQ(watch.Decide({kTerminal}, 10.0 + 1.5 * i), std::optional<Window>(0));
  }
  for (int i = 0; i < 10; ++i) {
    // Quickly one after the other, but the bar came out on top between them.
    EXPECT_EQ(watch.Decide({kTerminal}, 100.0 + 0.01 * i), std::optional<Window>(0));
    EXPECT_EQ(watch.Decide({}, 100.0 + 0.01 * i + 0.005), std::nullopt);
  }
}

}  // namespace
}  // namespace platform::x11
