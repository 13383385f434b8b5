// The logic's coordinates of a window against the screen's, at a scale and off the monitors.
#include "platform/common/window_place.h"

#include <gtest/gtest.h>

#include <array>

using platform::DragPosition;
using platform::LogicOffset;
using platform::Monitors;
using platform::WindowDrag;
using platform::WindowPlace;

namespace {

const Monitors kMonitors{{0, 0, 1024, 768}, {1024, 0, 1024, 768}};

bool operator==(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

TEST(WindowPlace, LogicSeesItsPlaceAndSizeAndMenusOpenWhereTheWindowIsShown) {
  WindowPlace place{5000, -300, 238, 18, 2};
  EXPECT_EQ(place.Asked().w, 476);
  EXPECT_EQ(place.Asked().h, 36);
  RECT rect = place.LogicRect();
  EXPECT_EQ((std::array<int, 4>{rect.left, rect.top, rect.right, rect.bottom}),
            (std::array<int, 4>{5000, -300, 5238, -282}));
  // The control menu's corner, 32 pixels in and under the bar, where the bar is shown.
  platform::ScreenRect shown{1572, 0, 476, 36};
  EXPECT_EQ(place.OnScreen({5032, -282}, shown), (platform::ScreenPoint{1636, 36}));
}

TEST(WindowPlace, SetWindowPosChangesThePlaceTheSizeOrBoth) {
  WindowPlace place{100, 50, 238, 18, 2};
  struct Case {
    UINT flags;
    std::array<int, 4> moved;
  };
  for (const Case& c : {Case{0, {5, 6, 190, 18}}, Case{SWP_NOSIZE, {5, 6, 238, 18}},
                        Case{SWP_NOMOVE, {100, 50, 190, 18}}}) {
    WindowPlace moved = place.Moved(5, 6, 190, 18, c.flags);
    EXPECT_EQ((std::array<int, 4>{moved.x, moved.y, moved.w, moved.h}), c.moved) << c.flags;
    EXPECT_EQ(moved.scale, 2);
  }
  WindowPlace empty = place.Moved(0, 0, 0, -4, 0);
  EXPECT_EQ((std::array<int, 2>{empty.w, empty.h}), (std::array<int, 2>{1, 1}));
}

TEST(WindowPlace, MouseOffsetsAreInTheLogicsPixelsRoundedDown) {
  EXPECT_EQ(LogicOffset(17, 1), 17);
  EXPECT_EQ(LogicOffset(17, 2), 8);
  EXPECT_EQ(LogicOffset(35, 2), 17);
  EXPECT_EQ(LogicOffset(0, 2), 0);
  EXPECT_EQ(LogicOffset(-1, 2), -1);
  EXPECT_EQ(LogicOffset(-4, 3), -2);
}

TEST(WindowPlace, ADragMovesTheWindowWithThePointerAndKeepsItOnAMonitor) {
  // Pressed 16 screen pixels into the logo at scale 2, which the logic was told is 8.
  WindowDrag drag{POINT{16, 18}, POINT{8, 9}};
  WindowPlace place{100, 50, 238, 18, 2};
  // The logic adds (position - press) to its place: the pointer's full move at any scale.
  EXPECT_TRUE(DragPosition(drag, POINT{116 + 60, 68 + 20}, place, kMonitors) == (POINT{68, 29}));
  // Past the top-left corner: the window stops at the monitor's edge.
  EXPECT_TRUE(DragPosition(drag, POINT{16 - 50, 18 - 70}, place, kMonitors) ==
              (POINT{8 - 100, 9 - 50}));
  // A place the logic keeps off the monitors: the drag starts from where the window is shown.
  WindowPlace away{5000, 50, 238, 18, 1};
  WindowDrag pressed{POINT{8, 9}, POINT{8, 9}};
  POINT told = DragPosition(pressed, POINT{2048 - 238 + 8 - 10, 59}, away, kMonitors);
  EXPECT_EQ(away.x + told.x - pressed.pressLogic.x, 2048 - 238 - 10);
}
