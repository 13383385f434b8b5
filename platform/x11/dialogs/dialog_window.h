// The program's own modal windows (message boxes, prompts, dialogs): light grey, belonging to a
// window of the bar and kept above it when the bar stays on top, run in a nested loop in which
// the bar's timers and paints go on.
#pragma once

#include <FL/Fl_Double_Window.H>

#include "platform/types.h"
#include "platform/x11/top_level_window.h"

namespace platform::x11 {

using DialogWindow = TopLevelWindow<Fl_Double_Window>;

// Light grey (192, 192, 192): the face of every dialog of the program.
Fl_Color DialogFace();

// Makes a dialog belong to its owner: a window of the bar or a dialog of the program shown in
// its own window (0 or anything else: no owner). The dialog stays above others when the bar it
// finally belongs to does, so that a dialog opened from a dialog never falls behind it.
void GiveOwner(WindowRole& role, HWND owner);

// Gives the dialog its role for the owner window (0 for none), makes it modal and grey, and
// centres it on the monitor of the bar it belongs to. Call before showing it.
void PrepareDialog(DialogWindow& dialog, HWND owner);

// Shows the dialog if it is not shown yet and runs a nested loop until done is set or the
// dialog is gone (or the display). The dialog gets the keyboard once it is on the screen. The
// caller hides it.
void RunModal(DialogWindow& dialog, const bool& done);

}  // namespace platform::x11
