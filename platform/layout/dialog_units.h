// Dialog units, in which templates give positions and sizes, turned into pixels of the desktop's
// font. A backend measures its font; the rules here are the same for every backend.
#pragma once

#include "platform/dialog_template.h"
#include "platform/layout/pixel_rect.h"

namespace platform::layout {

// A quarter of the font's average character width across, an eighth of its height down.
struct DialogUnits {
  int fontSize = 13;  // pixels
  int charWidth = 7;
  int charHeight = 16;

  int X(int units) const { return (units * charWidth + 2) / 4; }
  int Y(int units) const { return (units * charHeight + 4) / 8; }
};

// The text the average character width is measured on.
inline constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The pixel size a template's font of that many points is drawn at: points at 96 dots per inch,
// at least 8 pixels, times the desktop's whole scale.
int DialogFontPixels(int points, int scale);

// The units of a font of fontSize pixels whose kAlphabet is alphabetWidth pixels wide and whose
// lines are lineHeight pixels apart.
DialogUnits UnitsOfFont(int fontSize, double alphabetWidth, int lineHeight);

// A control's rectangle in the dialog's pixels. Edges are rounded, not sizes, so that controls
// that meet in the template meet here; nothing is smaller than a pixel.
PixelRect ControlRect(const UnitRect& at, const DialogUnits& units);

}  // namespace platform::layout
