// The geometry of Cascade, Tile and Arrange Icons.
#include "taskman/arrangement.h"

#include <algorithm>

namespace tasklist {

namespace {

// How far the point is from the rectangle, squared; 0 inside.
long long DistanceSquared(const Rect& r, int x, int y) {
  // The last column inside is x + width - 1: for x 0 and width 100, point 99 gives 0 and point 100
  // gives 1. The wider type keeps the squares below from overflowing an int.
  long long dx = x < r.x ? r.x - x : x >= r.x + r.width ? x - (r.x + r.width - 1) : 0;
  long long dy = y < r.y ? r.y - y : y >= r.y + r.height ? y - (r.y + r.height - 1) : 0;
  return dx * dx + dy * dy;
}

Rect Intersection(const Rect& a, const Rect& b) {
  int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  int right = std::min(a.x + a.width, b.x + b.width);
  int bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that merely touch share no pixels and give the empty Rect, which MonitorWorkArea
  // recognises by its zero width.
  return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
}

// The place moved up and left as far as it needs to end inside the area, but not past the
// area's top left corner.
Rect KeptInside(const Rect& area, Rect place) {
  // The outer max is applied last, so the left edge wins for a place wider than the area. In an
  // area from 0 to 800, a place at 48 moves to 20 when 780 wide, and to 0 when 900 wide.
  place.x = std::max(std::min(place.x, area.x + area.width - place.width), area.x);
  place.y = std::max(std::min(place.y, area.y + area.height - place.height), area.y);
  return place;
}

}  // namespace

Rect MonitorWorkArea(const Rect& workArea, const std::vector<Rect>& monitors, int x, int y) {
  if (monitors.empty()) return workArea;
  // When two monitors are equally near, min_element keeps the one listed first.
  auto nearest =
      std::min_element(monitors.begin(), monitors.end(), [x, y](const Rect& a, const Rect& b) {
        return DistanceSquared(a, x, y) < DistanceSquared(b, x, y);
      });
  Rect onMonitor = Intersection(workArea, *nearest);
  return onMonitor.width > 0 ? onMonitor : workArea;
}

std::vector<Rect> Cascade(const Rect& area, const std::vector<Size>& smallest, int step) {
  std::vector<Rect> places;
  int count = static_cast<int>(smallest.size());
  if (count == 0 || area.width <= 0 || area.height <= 0) return places;
  // The step is a divisor below, so it must not be zero.
  step = std::max(step, 1);
  // With an area of 1000 x 700 and step 24, 5 windows are 904 x 604. For 30 windows the steps
  // would leave 304 x 4, so the halves, 500 x 350, are used.
  int width = std::max(area.width - step * (count - 1), area.width / 2);
  int height = std::max(area.height - step * (count - 1), area.height / 2);
  // How many steps fit before a window would leave the area.
  int stepsFit = std::min((area.width - width) / step, (area.height - height) / step) + 1;
  for (int i = 0; i < count; ++i) {
    // In the example of 30 windows, 20 steps fit across and 14 down, so stepsFit is 15 and the
    // window with index 15 is back at offset 0.
    int offset = (i % stepsFit) * step;
    places.push_back(
        KeptInside(area, {area.x + offset, area.y + offset, std::max(width, smallest[i].width),
                          std::max(height, smallest[i].height)}));
  }
  return places;
}

std::vector<Rect> Tile(const Rect& area, int count) {
  std::vector<Rect> places;
  if (count <= 0 || area.width <= 0 || area.height <= 0) return places;
  int columns = 1;
  while (columns * columns < count) ++columns;
  // For 7 windows there are 3 columns and 7 % 3 = 1 window left over, so 2 columns are short and
  // the tiles stand 2, 2 and 3 to a column.
  int shortColumns = columns - count % columns;  // columns holding count / columns windows
  if (count % columns == 0) shortColumns = columns;
  for (int column = 0; column < columns; ++column) {
    int rows = count / columns + (column >= shortColumns ? 1 : 0);
    int left = area.x + area.width * column / columns;
    // Computed as the next column's left edge, so rounding leaves neither gap nor overlap: a width
    // of 100 in 3 columns splits at 33 and 66, giving 33, 33 and 34. The rows below work the same
    // way.
    int right = area.x + area.width * (column + 1) / columns;
    for (int row = 0; row < rows; ++row) {
      int top = area.y + area.height * row / rows;
      int bottom = area.y + area.height * (row + 1) / rows;
      places.push_back({left, top, right - left, bottom - top});
    }
  }
  return places;
}

std::vector<Rect> IconRows(const Rect& area, int count, int slotWidth, int slotHeight) {
  std::vector<Rect> places;
  if (count <= 0 || slotWidth <= 0 || slotHeight <= 0) return places;
  // At least one slot per row, even in an area narrower than a slot; the divisions below rely on
  // it.
  int perRow = std::max(area.width / slotWidth, 1);
  for (int i = 0; i < count; ++i) {
    int row = i / perRow, column = i % perRow;
    // Row 0 is the bottom one: in an area 600 high at y 0, slots 80 high start at 520 for row 0
    // and at 440 for row 1.
    places.push_back({area.x + column * slotWidth, area.y + area.height - (row + 1) * slotHeight,
                      slotWidth, slotHeight});
  }
  return places;
}

}  // namespace tasklist
