// Where the program's own windows open: dialogs beside their owner and popup menus beside the
// bar, both on the screen. Pure rules on rectangles in screen pixels; the screen rectangle is
// the caller's (the work area of the monitor the window opens on).
#pragma once

namespace platform {

struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Contains(const ScreenRect& inner) const {
    return inner.x >= x && inner.y >= y && inner.Right() <= Right() && inner.Bottom() <= Bottom();
  }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The part two rectangles share (empty where they do not meet), and the smallest rectangle
// holding both.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
ScreenRect Union(const ScreenRect& a, const ScreenRect& b);

// The top-left corner of a window of that size wanted at `wanted`, moved as little as needed
// to lie on the screen; a window larger than the screen keeps its top-left corner on it.
ScreenPoint KeepOnScreen(ScreenPoint wanted, int w, int h, const ScreenRect& screen);

// A window of that size centred on its owner, kept on the screen.
ScreenPoint CentreOn(const ScreenRect& owner, int w, int h, const ScreenRect& screen);

// The top-left corner of a popup menu of that size opened at `anchor`, the bottom-left corner of
// the button that opens it on the window `bar`: below the anchor; where it does not fit below
// but fits above, above the bar; where it fits on neither side, on the side with more room.
// It never covers the bar; it is moved left to stay on the screen near its right edge.
ScreenPoint PlaceMenu(int w, int h, ScreenPoint anchor, const ScreenRect& bar,
                      const ScreenRect& screen);

}  // namespace platform
