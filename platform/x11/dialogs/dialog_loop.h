// The steps of the nested loop a dialog or the file chooser runs in, and the stack of dialog
// windows shown, so that the keyboard goes back to the one below when a nested one closes.
#pragma once

#include <vector>

#include "platform/x11/dialogs/dialog_hooks.h"

class Fl_Window;

namespace platform::x11 {

// The dialog windows shown, the innermost last.
std::vector<Fl_Window*>& ShownDialogs();

// Shown and mapped on the screen, so that it can take the keyboard.
bool Viewable(Fl_Window& window);
void Activate(Fl_Window& window, const FltkDialogHooks& hooks);
// Gives the keyboard back to the innermost dialog shown, if any is on the screen.
void ActivateInnermost(const FltkDialogHooks& hooks);
// One step of the loop; false when nothing will ever arrive again.
bool Step(const FltkDialogHooks& hooks);

}  // namespace platform::x11
