// The window a running dialog is shown in, with a widget for each of its controls (see
// control_views.h). It follows the dialog's data and reports what the user does.
//
// Keyboard: Tab and Shift+Tab move through the controls in template order, Alt+letter (or the
// letter alone outside an edit) presses the button or check box with that mnemonic or moves to
// the control after the label with it, Enter presses the focused push button or the default
// one, Esc and the window's close box cancel.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

#include "platform/dialog_objects.h"
#include "platform/x11/dialogs/control_views.h"
#include "platform/x11/dialogs/dialog_units.h"
#include "platform/x11/top_level_window.h"

namespace platform::x11 {

// Shown as a top-level window of the desktop's own making. FLTK's show(), which moving the
// focus calls when no window manager runs, then only maps it again: it never builds a second X
// window for it, which would outlive the dialog and end the bar at its next event.
class DialogView : public TopLevelWindow<Fl_Double_Window> {
 public:
  DialogView(HWND dialog, const RunningDialog& data, const DialogUnits& units);

  // Shows the dialog's data again where it changed.
  void Sync();
  // Keeps the dialog's mark on its window up to date.
  void Mark();
  // After the user's action was handled: hide once the dialog has ended, else show changes.
  void Handled();

  int handle(int event) override;

 private:
  void Add(const RunningDialog& data, const DialogControl& control, const DialogUnits& units);
  void Show(ControlView& view, const DialogControl& control);
  ControlView* ViewOf(HWND hwnd);
  ControlView* ViewOf(const Fl_Widget* widget);
  // Enter and Esc, before a list or an edit can take them.
  bool Key();
  // A label's mnemonic moves the focus to the next control that takes it.
  bool LabelMnemonic();
  void ReportFocus();

  static void Closed(Fl_Widget*, void* self);
  static void Pressed(Fl_Widget* widget, void*);
  static void Typed(Fl_Widget* widget, void*);
  static void Selected(Fl_Widget* widget, void*);

  HWND dialog_;
  std::string caption_;
  std::vector<ControlView> controls_;  // reserved up front: widgets point into it
  unsigned revision_ = 0;
  HWND focus_ = 0;
  std::string mark_;  // the mark last put on the window
};

}  // namespace platform::x11
