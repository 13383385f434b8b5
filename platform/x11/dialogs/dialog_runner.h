// Running the program's dialogs on the X11 desktop with FLTK: a dialog's controls (data in the
// dialog table) become FLTK widgets laid out from the template, in its font, light grey where
// the dialog answers so; what the user does goes back to the dialog through the User... calls
// of platform/dialogs.h, and the widgets follow every change of the data (dialog_view.h).
//
// While it runs, the dialog's window describes what it shows in _PELLAGO_DIALOG (dialog_mark.h).
#pragma once

#include "platform/types.h"
#include "platform/x11/dialogs/dialog_hooks.h"

namespace platform::x11 {

// Shows the running dialog until it has ended; returns its result.
int RunDialogWithFltk(HWND dialog, const FltkDialogHooks& hooks = {});

}  // namespace platform::x11
