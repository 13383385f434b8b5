/*
 * Converts between screen pixels and the window's own unscaled pixels. A place is never changed in
 * situ: Moved returns a copy, and DragPosition passes the wanted rectangle through Reachable
 * before working out what to tell the logic.
 */
#include "platform/common/window_place.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Keeps the low 16 bits as a signed number: 40000 becomes -25536.
int16_t Word(int value) {
  return static_cast<int16_t>(value);
}

}  // namespace

RECT WindowPlace::LogicRect() const {
  return RECT{Word(x), Word(y), Word(x + w), Word(y + h)};
}

ScreenPoint WindowPlace::OnScreen(ScreenPoint logic, const ScreenRect& shown) const {
  // With x = 100 and scale 2, a logic x of 110 lands 20 screen pixels right of shown.x.
  return ScreenPoint{shown.x + (logic.x - x) * scale, shown.y + (logic.y - y) * scale};
}

WindowPlace WindowPlace::Moved(int toX, int toY, int toW, int toH, UINT flags) const {
  WindowPlace moved = *this;
  if (!(flags & SWP_NOMOVE)) {
    moved.x = toX;
    moved.y = toY;
  }
  if (!(flags & SWP_NOSIZE)) {
    moved.w = std::max(1, toW);
    moved.h = std::max(1, toH);
  }
  return moved;
}

// At scale 2, 3 gives 1 and -3 gives -2, where plain division would give -1.
int LogicOffset(int screenOffset, int scale) {
  if (scale <= 1) return screenOffset;
  // Rounded down, also left of or above the window (while the pointer is held).
  return screenOffset >= 0 ? screenOffset / scale : -((-screenOffset + scale - 1) / scale);
}

POINT DragPosition(const WindowDrag& drag, POINT pointerOnRoot, const WindowPlace& place,
                   const Monitors& monitors) {
  ScreenRect wanted = place.Asked();
  wanted.x = pointerOnRoot.x - drag.pressScreen.x;
  wanted.y = pointerOnRoot.y - drag.pressScreen.y;
  ScreenRect target = Reachable(wanted, monitors);
  // With the place at 50, the target at 80 and the press at 5 this tells 35, and the logic's 50 +
  // 35 - 5 is 80 again.
  return POINT{Word(drag.pressLogic.x + target.x - place.x),
               Word(drag.pressLogic.y + target.y - place.y)};
}

}  // namespace platform
