// Where dialogs and popup menus open: beside their owner, on the screen, never over the bar.
#include "platform/common/placement.h"

#include <gtest/gtest.h>

using platform::CentreOn;
using platform::KeepOnScreen;
using platform::PlaceMenu;
using platform::ScreenPoint;
using platform::ScreenRect;

namespace {

constexpr ScreenRect kScreen{0, 0, 1024, 768};
// A second monitor to the right: the rules work on the rectangle they are given.
constexpr ScreenRect kRightMonitor{1024, 0, 800, 600};

struct MenuCase {
  const char* what;
  int w, h;
  ScreenRect bar;
  ScreenRect screen;
  ScreenPoint expected;
};

// The anchor is the bottom-left corner of the button at x 48 of the bar.
const MenuCase kMenuCases[] = {
    {"below its button", 120, 200, {20, 1, 238, 18}, kScreen, {68, 19}},
    {"bar at the bottom: above the bar", 120, 200, {20, 750, 238, 18}, kScreen, {68, 550}},
    {"just fits below", 120, 100, {20, 650, 238, 18}, kScreen, {68, 668}},
    {"one pixel too tall for below", 120, 101, {20, 650, 238, 18}, kScreen, {68, 549}},
    {"near the right edge: moved left", 120, 200, {950, 1, 238, 18}, kScreen, {904, 19}},
    {"wider than the screen: at its left", 1100, 200, {20, 1, 238, 18}, kScreen, {0, 19}},
    {"fits nowhere, more room above", 120, 700, {20, 500, 238, 18}, kScreen, {68, -200}},
    {"fits nowhere, more room below", 120, 700, {20, 200, 238, 18}, kScreen, {68, 218}},
    {"on another monitor", 120, 200, {1700, 582, 238, 18}, kRightMonitor, {1704, 382}},
};

TEST(MenuPlacement, OpensBelowOrAboveTheBarAndOnTheScreen) {
  // A menu goes below when it ends at the screen's edge or before: 668 + 100 = 768 still fits,
  // while 101 makes 769 and puts it above, at 650 - 101 = 549. When neither side is high enough
  // the roomier one wins, even off the screen: with the bar at 500 there are 500 pixels above and
  // 250 below, so a menu 700 high starts at -200.
  for (const MenuCase& c : kMenuCases) {
    ScreenPoint anchor{c.bar.x + 48, c.bar.Bottom()};
    ScreenPoint at = PlaceMenu(c.w, c.h, anchor, c.bar, c.screen);
    EXPECT_EQ(at, c.expected) << c.what << ": at " << at.x << "," << at.y;
    // Bottom edges are exclusive, so a menu starting at 19 under a bar of rows 1 to 18 touches it
    // without covering it.
    bool overBar = at.y < c.bar.Bottom() && at.y + c.h > c.bar.y;
    EXPECT_FALSE(overBar) << c.what;
  }
}

TEST(DialogPlacement, KeptOnTheScreenAndCentredOnItsOwner) {
  EXPECT_EQ(KeepOnScreen({100, 50}, 300, 200, kScreen), (ScreenPoint{100, 50}));
  EXPECT_EQ(KeepOnScreen({900, 700}, 300, 200, kScreen), (ScreenPoint{724, 568}));
  EXPECT_EQ(KeepOnScreen({-40, -10}, 300, 200, kScreen), (ScreenPoint{0, 0}));
  EXPECT_EQ(KeepOnScreen({500, 100}, 2000, 1000, kScreen), (ScreenPoint{0, 0}))
      << "larger than the screen: its title bar stays reachable";
  EXPECT_EQ(CentreOn({100, 100, 200, 100}, 400, 300, kScreen), (ScreenPoint{0, 0}));
  // Half the difference in size is added to the owner's corner: 300 + (200 - 100) / 2 = 350 and
  // 300 + (100 - 50) / 2 = 325.
  EXPECT_EQ(CentreOn({300, 300, 200, 100}, 100, 50, kScreen), (ScreenPoint{350, 325}));
  // The centred corner would be 1600, 400; the right monitor ends at 1824 and 600, so it is pulled
  // back to 1824 - 300 and 600 - 300.
  EXPECT_EQ(CentreOn({1700, 500, 100, 100}, 300, 300, kRightMonitor), (ScreenPoint{1524, 300}));
}

}  // namespace
