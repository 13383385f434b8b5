// The clock's timer aims just past each turn of the wall clock's second.
#include "platform/x11/timers.h"

#include <gtest/gtest.h>

namespace {

TEST(SecondTimer, WaitsUntilJustPastTheNextTurn) {
  struct Case {
    double now;
    double wait;
  };
  for (const Case& c : {Case{1'700'000'000.0, 1.005}, Case{1'700'000'000.25, 0.755},
                        Case{1'700'000'000.9995, 0.0055}}) {
    double wait = platform::x11::WaitForNextSecond(c.now, 0.005);
    EXPECT_NEAR(wait, c.wait, 1e-4) << c.now;
    EXPECT_GT(c.now + wait, 1'700'000'001.0) << "the tick comes after the turn, never before";
  }
}

}  // namespace
