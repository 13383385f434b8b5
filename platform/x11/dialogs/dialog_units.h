// Dialog units, in which templates give positions and sizes, in pixels of the desktop's font.
#pragma once

namespace platform::x11 {

// A quarter of the font's average character width across, an eighth of its height down.
struct DialogUnits {
  int fontSize = 13;
  int charWidth = 7;
  int charHeight = 16;

  int X(int units) const { return (units * charWidth + 2) / 4; }
  int Y(int units) const { return (units * charHeight + 4) / 8; }
};

// The units of a template's font of that many points. Every face the templates name is drawn
// with the desktop's sans-serif face, at the desktop's scale (scale.h). Needs the display open.
DialogUnits MeasureDialogUnits(int points);

}  // namespace platform::x11
