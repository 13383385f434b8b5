// Running the program's dialogs on the X11 desktop with FLTK: a dialog's controls (data in the
// dialog table) become FLTK widgets laid out from the template, in its font, light grey where
// the dialog answers so; what the user does goes back to the dialog through the User... calls
// of platform/dialogs.h, and the widgets follow every change of the data.
//
// While it runs, the dialog's window describes what it shows in _PELLAGO_DIALOG (dialog_mark.h).
//
// Keyboard: Tab and Shift+Tab move through the controls in template order, Alt+letter (or the
// letter alone outside an edit) presses the button or check box with that mnemonic or moves to
// the control after the label with it, Enter presses the focused push button or the default
// one, Esc and the window's close box cancel.
#pragma once

#include <functional>

#include "platform/backend.h"

class Fl_Window;

namespace platform::x11 {

// What the desktop adds around a dialog run. Each may be left empty.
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

// Shows the running dialog until it has ended; returns its result.
int RunDialogWithFltk(HWND dialog, const FltkDialogHooks& hooks = {});

}  // namespace platform::x11
