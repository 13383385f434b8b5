/*
 * Converts between the logic's coordinates and screen pixels: offsets from the window's corner are
 * multiplied by the scale on the way out and divided on the way back. Results pass through 16 bits
 * where they leave as a RECT or POINT.
 */
#include "platform/x11/window_place.h"

#include <cstdint>

namespace platform::x11 {

namespace {

int16_t Word(int value) {
  return static_cast<int16_t>(value);
}

}  // namespace

RECT WindowPlace::LogicRect() const {
  return RECT{Word(x), Word(y), Word(x + w), Word(y + h)};
}

POINT WindowPlace::OnScreen(POINT logic, const ScreenBox& shown) const {
  return POINT{Word(shown.x + (logic.x - x) * scale), Word(shown.y + (logic.y - y) * scale)};
}

// At scale 2 an offset of 3 gives 1 and -3 gives -2; plain division would give -1.
int LogicOffset(int screenOffset, int scale) {
  if (scale <= 1) return screenOffset;
  // Rounded down, also left of or above the window (while the pointer is held).
  return screenOffset >= 0 ? screenOffset / scale : -((-screenOffset + scale - 1) / scale);
}

POINT DragPosition(const WindowDrag& drag, POINT pointerOnRoot, const WindowPlace& place,
                   const Monitors& monitors) {
  ScreenBox wanted = place.Asked();
  wanted.x = pointerOnRoot.x - drag.pressScreen.x;
  wanted.y = pointerOnRoot.y - drag.pressScreen.y;
  ScreenBox target = Reachable(wanted, monitors);
  return POINT{Word(drag.pressLogic.x + target.x - place.x),
               Word(drag.pressLogic.y + target.y - place.y)};
}

}  // namespace platform::x11
