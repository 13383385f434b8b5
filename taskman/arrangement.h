// Where Cascade, Tile and Arrange Icons put windows: rectangles in a work area, computed without
// the X server so that the geometry can be checked on its own.
#pragma once

#include <vector>

namespace tasklist {

// The title bar step of a cascade when the window manager tells no frame size.
constexpr int kCascadeStep = 24;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Size {
  int width = 0, height = 0;
};

// The work area on one monitor: the part of the desktop's work area on the monitor that holds
// the point (the nearest one when none does); the desktop's work area when there are no
// monitors or it does not meet that monitor.
Rect MonitorWorkArea(const Rect& workArea, const std::vector<Rect>& monitors, int x, int y);

// Cascade: a window for each of the smallest sizes given, the first (bottom) at the area's top
// left and each step pixels right of and below the one before. The windows share one size,
// which leaves room for the steps but is never less than half the area; when the steps would
// leave the area, the cascade starts again at the top left corner. A window that cannot be
// made that small gets its smallest size, and is moved up and left as far as it needs to stay
// inside the area, never past the area's top left corner.
std::vector<Rect> Cascade(const Rect& area, const std::vector<Size>& smallest, int step);

// Tile: the area split into columns of about equal width, as many as the square root of n
// rounded up; each column split into rows of equal height. The later columns take the windows
// left over, so the first windows get the bigger tiles.
std::vector<Rect> Tile(const Rect& area, int count);

// Arrange Icons: n slots of slotWidth x slotHeight in rows along the bottom of the area, left
// to right, the next row above when a row is full.
std::vector<Rect> IconRows(const Rect& area, int count, int slotWidth, int slotHeight);

}  // namespace tasklist
