// A rectangle in pixels of a window of the desktop's own (a dialog, a box, a menu).
#pragma once

namespace platform::layout {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < Right() && py < Bottom();
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace platform::layout
