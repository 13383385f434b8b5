/*
 * Measures dialog units from the scaled font; fl_width() and fl_height() use the font set last, so
 * fl_font() goes first.
 */
#include "platform/x11/dialogs/dialog_units.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include "platform/x11/scale.h"

namespace platform::x11 {

DialogUnits MeasureDialogUnits(int points) {
  int size = layout::DialogFontPixels(points, DisplayScale());
  fl_font(FL_HELVETICA, size);
  return layout::UnitsOfFont(size, fl_width(layout::kAlphabet), fl_height());
}

}  // namespace platform::x11
