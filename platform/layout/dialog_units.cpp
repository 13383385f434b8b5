/*
 * Converts points to font pixels, font measurements to dialog units, and template rectangles to
 * pixels.
 */
#include "platform/layout/dialog_units.h"

#include <algorithm>

namespace platform::layout {

int DialogFontPixels(int points, int scale) {
  // Points times 4/3, rounded to the nearest pixel: 10 points give 41 / 3 = 13.
  return std::max(8, (points * 4 + 1) / 3) * std::max(1, scale);
}

DialogUnits UnitsOfFont(int fontSize, double alphabetWidth, int lineHeight) {
  DialogUnits units;
  units.fontSize = fontSize;
  // The alphabet has 52 letters, so dividing by 26 gives twice the average, and (n + 1) / 2 rounds
  // it: 364 pixels give 14, then 7.
  units.charWidth = std::max(1, (static_cast<int>(alphabetWidth) / 26 + 1) / 2);
  units.charHeight = std::max(1, lineHeight);
  return units;
}

PixelRect ControlRect(const UnitRect& at, const DialogUnits& units) {
  int x = units.X(at.x), y = units.Y(at.y);
  int w = std::max(1, units.X(at.x + at.w) - x);
  int h = std::max(1, units.Y(at.y + at.h) - y);
  return PixelRect{x, y, w, h};
}

}  // namespace platform::layout
