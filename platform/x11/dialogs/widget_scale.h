// Windows of FLTK's own making (the file chooser) at the desktop's scale: FLTK 1.3 lays them
// out in fixed pixels, while their text follows FLTK's default size, which the scale sets.
#pragma once

#include <FL/Fl_Window.H>

namespace platform::x11 {

// Multiplies the size of a window that is not shown yet, and the place and size of every
// widget in it, by the scale.
void ScaleWidgetTree(Fl_Window& window, int scale);

}  // namespace platform::x11
