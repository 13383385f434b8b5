// What the desktop adds around a dialog run by FLTK (a dialog of the program or the file
// chooser).
#pragma once

#include <functional>

#include "platform/types.h"

class Fl_Window;

namespace platform::x11 {

// Each may be left empty.
struct FltkDialogHooks {
  // Shows the built window, which stands where it should be, for the dialog's owner (0 for
  // none): the desktop can give it its window type, owner and stacking before it is mapped.
  // Empty: FLTK's show().
  std::function<void(Fl_Window& window, HWND owner)> show;
  // Gives the keyboard to a dialog window once it is on the screen, and back to the dialog
  // below when a nested one closes. Empty: XSetInputFocus.
  std::function<void(Fl_Window& window)> activate;
  // One step of the nested loop: waits for and handles what arrives; false when nothing ever
  // will again (the dialog is then cancelled). Empty: Fl::wait().
  std::function<bool()> wait;
};

}  // namespace platform::x11
