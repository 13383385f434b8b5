// Where Cascade, Tile and Arrange Icons put windows.
#include "taskman/arrangement.h"

#include <gtest/gtest.h>

#include <vector>

namespace tasklist {
namespace {

// The corner lies off the origin, so a place that leaves out area.x or area.y fails to match. The
// right and bottom edges are at 1010 and 820.
const Rect kArea{10, 20, 1000, 800};

// Windows that can be made as small as the cascade asks.
std::vector<Size> Resizable(int count) {
  return std::vector<Size>(static_cast<size_t>(count));
}

// An edge may touch the area's edge, but a rectangle without width or height fails wherever it
// lies.
bool Inside(const Rect& r, const Rect& area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
         r.y + r.height <= area.y + area.height && r.width > 0 && r.height > 0;
}

TEST(MonitorWorkArea, IsTheWorkAreaOnTheMonitorOfThePoint) {
  // Two monitors side by side; a panel of 30 pixels at the top of the whole desktop.
  const Rect work{0, 30, 2048, 738};
  const std::vector<Rect> monitors = {{0, 0, 1024, 768}, {1024, 0, 1024, 768}};
  // Each area on a monitor is that monitor cut by the work area: the left one runs from y 30 to
  // 768, hence 738 high. The point alone picks the monitor, so y 5, under the panel, still finds
  // the right one. With no monitor, or an empty cut, the whole work area comes back.
  const struct {
    const char* where;
    int x, y;
    std::vector<Rect> monitors;
    Rect area;
  } kCases[] = {
      {"on the left", 100, 400, monitors, {0, 30, 1024, 738}},
      {"on the right", 2000, 5, monitors, {1024, 30, 1024, 738}},
      {"off every monitor: the nearest", 3000, 400, monitors, {1024, 30, 1024, 738}},
      {"no monitors known", 100, 400, {}, work},
      {"a monitor the work area misses", 100, 400, {{0, 900, 800, 600}}, work},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(MonitorWorkArea(work, c.monitors, c.x, c.y), c.area);
  }
}

TEST(Cascade, StepsEachWindowDownAndRightWithRoomForTheSteps) {
  // Three windows take two steps of 20, so each side gives up 40 pixels: 960 x 760. The last
  // window then ends at 1010 and 820, the area's own edges.
  EXPECT_EQ(Cascade(kArea, Resizable(3), 20),
            (std::vector<Rect>{{10, 20, 960, 760}, {30, 40, 960, 760}, {50, 60, 960, 760}}));
  EXPECT_EQ(Cascade(kArea, Resizable(1), 20), (std::vector<Rect>{kArea}));
  EXPECT_TRUE(Cascade(kArea, Resizable(0), 20).empty());
  // An area without size gives no places even for three windows, so the result can be shorter than
  // the list of sizes.
  EXPECT_TRUE(Cascade({0, 0, 0, 0}, Resizable(3), 20).empty());
}

TEST(Cascade, ManyWindowsKeepHalfTheAreaAndStartAgainAtTheCorner) {
  for (int count = 1; count <= 60; ++count) {
    std::vector<Rect> places = Cascade(kArea, Resizable(count), 20);
    ASSERT_EQ(places.size(), static_cast<size_t>(count));
    for (const Rect& place : places) {
      EXPECT_TRUE(Inside(place, kArea)) << count;
      // The floor is 500 x 400. Without it 60 windows would need 59 x 20 = 1180 pixels of steps,
      // more than the area has.
      EXPECT_GE(place.width, kArea.width / 2);
      EXPECT_GE(place.height, kArea.height / 2);
    }
  }
  // 400 pixels of height left for the steps: 21 places, then the corner again.
  std::vector<Rect> places = Cascade(kArea, Resizable(30), 20);
  EXPECT_EQ(places[20].y, kArea.y + 400);
  EXPECT_EQ(places[21].y, kArea.y);
}

TEST(Cascade, AWindowThatCannotShrinkThatFarStaysInsideTheArea) {
  // Three windows of at least 960 x 760 each: the third would end 40 pixels past the right and
  // the bottom edges at its step.
  const struct {
    const char* what;
    Size front;
    Rect place;
  } kCases[] = {
      {"taller", {0, 790}, {50, 30, 960, 790}},
      {"wider", {990, 0}, {20, 60, 990, 760}},
      {"both", {1000, 800}, {10, 20, 1000, 800}},
      {"larger than the area: at its top left", {1200, 900}, {10, 20, 1200, 900}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The demanding window comes last, where its step would be 50, 60. It slides back as far as
    // its size needs: a height of 790 gives y 820 - 790 = 30. The slide stops at the area's
    // corner, so a 1200 x 900 window hangs over on the right and below.
    std::vector<Rect> places = Cascade(kArea, {{}, {}, c.front}, 20);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], (Rect{10, 20, 960, 760}));
    EXPECT_EQ(places[1], (Rect{30, 40, 960, 760}));
    EXPECT_EQ(places[2], c.place);
  }
  // Every window that fits the area ends inside it, however many there are.
  for (int count = 1; count <= 40; ++count) {
    // From 12 windows on the cascade's own height, 800 - 11 x 20 = 580, is below this minimum, so
    // the minimum sets the height and the place has to allow for it.
    std::vector<Size> smallest(static_cast<size_t>(count), Size{700, 600});
    for (const Rect& place : Cascade(kArea, smallest, 20)) {
      EXPECT_TRUE(Inside(place, kArea)) << count;
    }
  }
}

TEST(Tile, ColumnsAsTheSquareRootWithTheLaterColumnsTakingTheRest) {
  Rect area{0, 0, 900, 600};
  EXPECT_EQ(Tile(area, 1), (std::vector<Rect>{area}));
  // The column count is the root rounded up: 3 tiles make columns of 1 and 2, and 5 tiles make
  // columns of 1, 2 and 2.
  EXPECT_EQ(Tile(area, 3),
            (std::vector<Rect>{{0, 0, 450, 600}, {450, 0, 450, 300}, {450, 300, 450, 300}}));
  EXPECT_EQ(Tile(area, 5), (std::vector<Rect>{{0, 0, 300, 600},
                                              {300, 0, 300, 300},
                                              {300, 300, 300, 300},
                                              {600, 0, 300, 300},
                                              {600, 300, 300, 300}}));
  EXPECT_TRUE(Tile(area, 0).empty());
}

TEST(Tile, TilesCoverTheAreaWithoutOverlapping) {
  Rect odd{3, 7, 1001, 767};
  for (int count = 1; count <= 40; ++count) {
    std::vector<Rect> tiles = Tile(odd, count);
    ASSERT_EQ(tiles.size(), static_cast<size_t>(count));
    long covered = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_TRUE(Inside(tiles[i], odd)) << count << " tile " << i;
      covered += static_cast<long>(tiles[i].width) * tiles[i].height;
      for (size_t j = 0; j < i; ++j) {
        const Rect &a = tiles[i], &b = tiles[j];
        bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                     b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << count << ": tiles " << j << " and " << i;
      }
    }
    // Tiles that lie inside and don't overlap can add up to the full area only if they leave no
    // gap, so the three checks together prove an exact cover.
    EXPECT_EQ(covered, static_cast<long>(odd.width) * odd.height) << count;
  }
}

TEST(IconRows, FillRowsFromTheBottomLeft) {
  // 230 / 76 gives 3 slots a row. The first row's top is 800 - 76 = 724, and the fourth icon
  // starts the row above at 648.
  EXPECT_EQ(IconRows({0, 0, 230, 800}, 4, 76, 76),
            (std::vector<Rect>{
                {0, 724, 76, 76}, {76, 724, 76, 76}, {152, 724, 76, 76}, {0, 648, 76, 76}}));
  // An area narrower than a slot still holds one a row.
  EXPECT_EQ(IconRows({5, 0, 50, 200}, 2, 76, 76),
            (std::vector<Rect>{{5, 124, 76, 76}, {5, 48, 76, 76}}));
  EXPECT_TRUE(IconRows(kArea, 0, 76, 76).empty());
}

}  // namespace
}  // namespace tasklist
