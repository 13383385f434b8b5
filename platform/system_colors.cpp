/*
 * Gives mid grey for the button face index and white otherwise.
 */
#include "platform/system_colors.h"

namespace platform {

COLORREF SystemColor(int index) {
  switch (index) {
    case COLOR_BTNFACE:
      return RGB(192, 192, 192);
    default:
      return RGB(255, 255, 255);
  }
}

}  // namespace platform
