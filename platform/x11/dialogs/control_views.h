// A dialog's control as FLTK shows it: the widget made for it from the template, and what the
// widget shows of the control's data, so that only changes reach the widget.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

#include "platform/dialog_objects.h"
#include "platform/layout/mnemonic.h"
#include "platform/x11/dialogs/dialog_units.h"

namespace platform::x11 {

using layout::Mnemonic;

class DialogView;

struct ControlView {
  DialogView* view = nullptr;
  HWND hwnd = 0;
  int id = kNoControlId;
  ControlKind kind = ControlKind::Label;
  char mnemonic = 0;
  Fl_Widget* widget = nullptr;
  std::string text = "\x01";      // the text shown; at first nothing
  std::vector<std::string> rows;  // the rows shown
  int check = -1;                 // the check shown, -1 before the first
};

// What the widgets call when the user acts on them; each finds its ControlView as user data.
struct ControlCallbacks {
  Fl_Callback* pressed = nullptr;   // a button or check box
  Fl_Callback* typed = nullptr;     // an edit's text changed
  Fl_Callback* selected = nullptr;  // a list's row clicked
};

// The colour the dialog answered for a part (CTLCOLOR_...), or the system colour.
Fl_Color PartColor(const RunningDialog& dialog, int part, int systemColor);

// Makes the control's widget, in the group being built, where the template places it in the
// dialog's units. It shows nothing of the control's data yet.
Fl_Widget* MakeControlWidget(const RunningDialog& dialog, const DialogControl& control,
                             const DialogUnits& units, const ControlCallbacks& callbacks);

// Shows the control's data on its widget where it differs from what is shown. True when the
// label changed, so that the window is to be drawn again.
bool ShowControl(ControlView& view, const DialogControl& control);

}  // namespace platform::x11
