// Where one of the program's own windows stands, between the logic's coordinates and the
// screen's. The logic places a window in screen pixels and sizes it in its own pixels; on the
// screen the window is `scale` times that size, and it stands wholly on a monitor: where the
// logic's place is not on one, the window is shown on the nearest one while the logic keeps its
// place. Inside the window every position the logic sees is in its own pixels.
#pragma once

#include "platform/common/screen_geometry.h"
#include "platform/types.h"

namespace platform {

struct WindowPlace {
  int x = 0, y = 0;  // the logic's place, in screen pixels
  int w = 1, h = 1;  // the logic's size, in its own pixels
  int scale = 1;

  // The window on the screen at the logic's place.
  ScreenRect Asked() const { return ScreenRect{x, y, w * scale, h * scale}; }
  // The window as the logic sees it: at its place, of its size.
  RECT LogicRect() const;
  // A point the logic gives in its coordinates around the window (the corner of a menu at
  // the bar's bottom edge), on the screen where the window stands.
  ScreenPoint OnScreen(ScreenPoint logic, const ScreenRect& shown) const;
  // The place after SetWindowPos: at (x, y) unless SWP_NOMOVE, of w x h (at least 1 x 1)
  // unless SWP_NOSIZE.
  WindowPlace Moved(int toX, int toY, int toW, int toH, UINT flags) const;
};

// A position inside the window in the logic's pixels, for one in screen pixels.
int LogicOffset(int screenOffset, int scale);

// A drag of the window by the pointer: where the press was, in the window's screen pixels and
// as the logic got it.
struct WindowDrag {
  POINT pressScreen;  // from the window's top-left corner, in screen pixels
  POINT pressLogic;   // what the logic was told
};

// The logic moves a dragged window by the difference between the pointer's position and the
// press, added to its place. The window goes where the pointer takes it, kept wholly on a
// monitor; this is the position to tell the logic so that its place becomes that.
POINT DragPosition(const WindowDrag& drag, POINT pointerOnRoot, const WindowPlace& place,
                   const Monitors& monitors);

}  // namespace platform
