#include "platform/common/placement.h"

#include <algorithm>

namespace platform {

namespace {

// The start of a span of that length along one axis of the screen.
int Clamp(int wanted, int length, int screenStart, int screenLength) {
  int last = std::max(screenStart, screenStart + screenLength - length);
  return std::clamp(wanted, screenStart, last);
}

}  // namespace

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= x || bottom <= y) return ScreenRect{};
  return ScreenRect{x, y, right - x, bottom - y};
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return ScreenRect{x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

ScreenPoint KeepOnScreen(ScreenPoint wanted, int w, int h, const ScreenRect& screen) {
  return ScreenPoint{Clamp(wanted.x, w, screen.x, screen.w),
                     Clamp(wanted.y, h, screen.y, screen.h)};
}

ScreenPoint CentreOn(const ScreenRect& owner, int w, int h, const ScreenRect& screen) {
  ScreenPoint centred{owner.x + (owner.w - w) / 2, owner.y + (owner.h - h) / 2};
  return KeepOnScreen(centred, w, h, screen);
}

ScreenPoint PlaceMenu(int w, int h, ScreenPoint anchor, const ScreenRect& bar,
                      const ScreenRect& screen) {
  int below = std::max(anchor.y, bar.Bottom());
  int roomBelow = screen.Bottom() - below;
  int roomAbove = bar.y - screen.y;
  bool fitsBelow = h <= roomBelow;
  bool fitsAbove = h <= roomAbove;
  bool goesAbove = !fitsBelow && (fitsAbove || roomAbove > roomBelow);
  // Off the screen at the far end rather than over the bar, when it fits on neither side.
  int y = goesAbove ? bar.y - h : below;
  return ScreenPoint{Clamp(anchor.x, w, screen.x, screen.w), y};
}

}  // namespace platform
