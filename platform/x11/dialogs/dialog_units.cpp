#include "platform/x11/dialogs/dialog_units.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/x11/scale.h"

namespace platform::x11 {

DialogUnits MeasureDialogUnits(int points) {
  DialogUnits units;
  // Points at 96 dots per inch, times the desktop's scale.
  units.fontSize = std::max(8, (points * 4 + 1) / 3) * DisplayScale();
  fl_font(FL_HELVETICA, units.fontSize);
  double sample = fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  units.charWidth = std::max(1, (static_cast<int>(sample) / 26 + 1) / 2);
  units.charHeight = std::max(1, fl_height());
  return units;
}

}  // namespace platform::x11
