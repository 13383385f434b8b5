// Which monitor holds a window, where an unreachable window goes, and the strip it reserves.
#include "platform/common/screen_geometry.h"

#include <gtest/gtest.h>

#include <optional>

using platform::EdgeStrut;
using platform::Monitors;
using platform::Reachable;
using platform::ScreenRect;
using platform::Strut;

namespace {

// Two monitors side by side, the right one smaller and lower, as on a desk.
const Monitors kDesk{{0, 0, 1920, 1080}, {1920, 300, 1280, 720}};
// The root is as high as the left monitor; the right one ends at 1020, 60 pixels above the root's
// bottom.
constexpr int kRootHeight = 1080;

}  // namespace

TEST(ScreenGeometry, WindowsGoWhollyOntoTheNearestMonitorTheLeastWay) {
  struct Case {
    const char* name;
    ScreenRect window;
    ScreenRect shown;
  };
  // The larger share decides for a window across the line at 1920: from 1900 the bar has 20
  // columns left of it and 218 right, from 1800 it has 120 and 118.
  const Case cases[] = {
      {"on a monitor stays", {100, 1, 238, 18}, {100, 1, 238, 18}},
      {"on the right monitor stays", {2000, 500, 238, 18}, {2000, 500, 238, 18}},
      {"far right and above", {5000, -300, 238, 18}, {3200 - 238, 300, 238, 18}},
      {"left of everything", {-400, 500, 238, 18}, {0, 500, 238, 18}},
      {"below the left one", {100, 2000, 238, 18}, {100, 1080 - 18, 238, 18}},
      {"in the gap under the right one", {2000, 1050, 238, 36}, {2000, 1020 - 36, 238, 36}},
      {"above the right one, nearest to it", {2500, 100, 238, 18}, {2500, 300, 238, 18}},
      {"across the line, mostly right", {1900, 400, 238, 18}, {1920, 400, 238, 18}},
      {"across the line, mostly left", {1800, 400, 238, 18}, {1920 - 238, 400, 238, 18}},
      {"wider than its monitor", {2000, 400, 2000, 18}, {1920, 400, 2000, 18}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Reachable(c.window, kDesk), c.shown) << c.name;
  }
  // With no monitors known there is nothing to move onto, and the window keeps its place.
  EXPECT_EQ(Reachable({5000, 5000, 10, 10}, Monitors()), (ScreenRect{5000, 5000, 10, 10}));
}

TEST(ScreenGeometry, WindowAtAMonitorsTopOrBottomEdgeReservesItsStrip) {
  struct Case {
    const char* name;
    ScreenRect window;
    std::optional<Strut> strut;
  };
  // The twelve numbers follow _NET_WM_STRUT_PARTIAL: left, right, top and bottom widths, then a
  // first and last coordinate for each, the last inclusive, so 20 + 238 - 1 = 257. A bar up to two
  // pixels off the edge still counts, and its gap is reserved too: 2 + 18 = 20. The bottom width
  // is measured from the root's bottom, so on the right monitor 1080 - 984 = 96 includes the 60
  // rows below that monitor.
  const Case cases[] = {
      {"at the top", {20, 1, 238, 18}, Strut{0, 0, 19, 0, 0, 0, 0, 0, 20, 257, 0, 0}},
      {"two pixels down", {20, 2, 238, 18}, Strut{0, 0, 20, 0, 0, 0, 0, 0, 20, 257, 0, 0}},
      {"three pixels down", {20, 3, 238, 18}, std::nullopt},
      {"at the bottom", {20, 1062, 238, 18}, Strut{0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 20, 257}},
      {"two above the bottom", {20, 1060, 238, 18}, Strut{0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 20, 257}},
      {"floating", {20, 500, 238, 18}, std::nullopt},
      // The right monitor's top is 300 pixels down the root: the strip reaches up to the root's
      // top, across the bar's width only.
      {"top of the right monitor",
       {2000, 300, 476, 36},
       Strut{0, 0, 336, 0, 0, 0, 0, 0, 2000, 2475, 0, 0}},
      {"bottom of the right monitor",
       {2000, 984, 476, 36},
       Strut{0, 0, 0, 96, 0, 0, 0, 0, 0, 0, 2000, 2475}},
      {"across two monitors", {1900, 300, 238, 18}, std::nullopt},
      {"off every monitor", {5000, 0, 238, 18}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EdgeStrut(c.window, kDesk, kRootHeight), c.strut) << c.name;
  }
}
