/*
 * Joins a dialog's data and its FLTK widgets in both directions. Callbacks and keys pass the
 * user's action to the dialog through the User... calls, then Handled() hides the window if that
 * ended the dialog, or else Sync() copies the changed data back to the widgets. focus_ holds the
 * focus both sides last agreed on, so that a move is passed on once and not echoed.
 */
#include "platform/x11/dialogs/dialog_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/x.H>

#include <cctype>

#include "platform/dialogs.h"
#include "platform/layout/dialog_mark.h"
#include "platform/system_colors.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

DialogView::DialogView(HWND dialog, const RunningDialog& data, const DialogUnits& units)
    : TopLevelWindow(units.X(data.at.w), units.Y(data.at.h)), dialog_(dialog) {
  role.type = "_NET_WM_WINDOW_TYPE_DIALOG";
  role.frame = Frame::kDialog;
  copy_label(data.caption.c_str());
  caption_ = data.caption;
  color(PartColor(data, CTLCOLOR_DLG, COLOR_BTNFACE));
  callback(Closed, this);
  // Each widget keeps a pointer to its element of controls_ as user data. Reserving the full count
  // keeps the vector from moving its elements while Add() fills it; it must not grow later either.
  controls_.reserve(data.controls.size());
  for (const DialogControl& control : data.controls) Add(data, control, units);
  // The window has been the current FLTK group since its construction, which made the widgets its
  // children; this stops later widgets from joining it.
  end();
  set_modal();
  Sync();
}

void DialogView::Sync() {
  const RunningDialog* data = FindDialog(dialog_);
  // An unchanged revision is enough to stop only while one of the dialog's controls has the focus;
  // otherwise the focus still has to be restored.
  if (!data || (data->revision == revision_ && ViewOf(Fl::focus()))) return;
  revision_ = data->revision;
  if (data->caption != caption_) {
    caption_ = data->caption;
    copy_label(caption_.c_str());
  }
  for (ControlView& view : controls_) {
    if (const DialogControl* control = FindControl(view.hwnd)) Show(view, *control);
  }
  // After a nested dialog the keyboard focus is nowhere: put it back too.
  if (data->focus != focus_ || !ViewOf(Fl::focus())) {
    focus_ = data->focus;
    // Before the window is shown the focus is only noted. A later Sync() finds no control focused
    // and sets it then.
    if (ControlView* view = ViewOf(focus_); view && shown() && view->widget->visible()) {
      view->widget->take_focus();
    }
  }
  Mark();
}

void DialogView::Mark() {
  const RunningDialog* data = FindDialog(dialog_);
  // The property needs the X window, which exists only while the dialog is shown.
  if (!data || !shown()) return;
  std::string mark = layout::DialogMark(*data, [this](const DialogControl& control) {
    const ControlView* view = ViewOf(control.hwnd);
    const Fl_Widget* widget = view ? view->widget : nullptr;
    return widget ? layout::PixelRect{widget->x(), widget->y(), widget->w(), widget->h()}
                  : layout::PixelRect{};
  });
  // Rewriting an equal mark would send property events to those watching the window.
  if (mark == mark_) return;
  mark_ = mark;
  SetUtf8Property(fl_xid(this), XAtom("_PELLAGO_DIALOG"), mark_);
}

// Follows the User... calls for keys, presses, typing, selection and closing, since any of them
// may end the dialog or remove its data. The view itself belongs to the runner, so it is still
// there to be hidden.
void DialogView::Handled() {
  const RunningDialog* data = FindDialog(dialog_);
  if (!data || data->ended) {
    hide();
    return;
  }
  Sync();
}

int DialogView::handle(int event) {
  // FLTK offers a key to the focused widget first and then to its parents, so Enter and Esc arrive
  // here when the control has left them unused.
  if (event == FL_KEYBOARD && Key()) return 1;
  int used = Fl_Double_Window::handle(event);
  // Without a focused control the keys arrive as shortcuts.
  if (!used && event == FL_SHORTCUT && Key()) used = 1;
  // Tried after the children, so a button or check box with the same mnemonic wins over a label.
  if (!used && event == FL_SHORTCUT && LabelMnemonic()) used = 1;
  // A click or Tab may have moved the focus during any event.
  ReportFocus();
  return used;
}

void DialogView::Add(const RunningDialog& data, const DialogControl& control,
                     const DialogUnits& units) {
  ControlView view;
  view.view = this;
  view.hwnd = control.hwnd;
  view.id = control.id;
  view.kind = control.kind;
  view.mnemonic = Mnemonic(control.text);
  view.widget = MakeControlWidget(data, control, units, {Pressed, Typed, Selected});
  controls_.push_back(view);
  ControlView& kept = controls_.back();
  // Set on the element in the vector, not on the local copy, which is gone when Add() returns.
  kept.widget->user_data(&kept);
  Show(kept, control);
}

void DialogView::Show(ControlView& view, const DialogControl& control) {
  if (ShowControl(view, control)) redraw();
}

ControlView* DialogView::ViewOf(HWND hwnd) {
  for (ControlView& view : controls_) {
    if (view.hwnd == hwnd) return &view;
  }
  return nullptr;
}

ControlView* DialogView::ViewOf(const Fl_Widget* widget) {
  for (ControlView& view : controls_) {
    if (view.widget == widget) return &view;
  }
  return nullptr;
}

bool DialogView::Key() {
  int key = Fl::event_key();
  if (key == FL_Escape) {
    UserCancelled(dialog_);
  } else if (key == FL_Enter || key == FL_KP_Enter) {
    // What Enter does depends on the focused control, so a move not yet reported has to reach the
    // dialog first.
    ReportFocus();
    UserPressedEnter(dialog_);
  } else {
    return false;
  }
  Handled();
  return true;
}

bool DialogView::LabelMnemonic() {
  const char* typed = Fl::event_text();
  // Takes a single byte only: a longer text is a character outside ASCII or several characters.
  if (!typed || !typed[0] || typed[1]) return false;
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[0])));
  const ControlView* focused = ViewOf(Fl::focus());
  bool inEdit = focused && focused->kind == ControlKind::Edit;
  // In an edit a plain letter is text, so the mnemonic needs Alt there.
  if (inEdit && !(Fl::event_state() & FL_ALT)) return false;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].kind != ControlKind::Label || controls_[i].mnemonic != letter) continue;
    // For a label at index 2 the search starts at 3 and passes over controls that take no focus.
    // If none follows, the outer loop goes on to the next label with the same letter.
    for (std::size_t next = i + 1; next < controls_.size(); ++next) {
      if (!TakesFocus(controls_[next].kind)) continue;
      controls_[next].widget->take_focus();
      ReportFocus();
      return true;
    }
  }
  return false;
}

void DialogView::ReportFocus() {
  const ControlView* focused = ViewOf(Fl::focus());
  // A focus that Sync() set on the dialog's behalf already equals focus_ and is not reported back.
  // A focus outside the controls is ignored, so the dialog keeps its last one.
  if (!focused || focused->hwnd == focus_) return;
  focus_ = focused->hwnd;
  UserFocused(dialog_, focused->id);
  Mark();
}

void DialogView::Closed(Fl_Widget*, void* self) {
  auto* view = static_cast<DialogView*>(self);
  UserCancelled(view->dialog_);
  view->Handled();
}

void DialogView::Pressed(Fl_Widget* widget, void*) {
  auto* control = static_cast<ControlView*>(widget->user_data());
  // A click may have moved the focus to this control; the dialog hears of that before the press.
  control->view->ReportFocus();
  UserPressed(control->view->dialog_, control->id);
  control->view->Handled();
}

void DialogView::Typed(Fl_Widget* widget, void*) {
  auto* control = static_cast<ControlView*>(widget->user_data());
  control->text = static_cast<Fl_Input*>(widget)->value();
  // The data normally takes over this text, and the Sync() in Handled() then finds the edit equal
  // and leaves its cursor alone.
  UserTyped(control->view->dialog_, control->id, control->text);
  control->view->Handled();
}

void DialogView::Selected(Fl_Widget* widget, void*) {
  auto* control = static_cast<ControlView*>(widget->user_data());
  int row = static_cast<Fl_Hold_Browser*>(widget)->value() - 1;
  if (row < 0) return;
  const DialogControl* data = FindControl(control->hwnd);
  HWND dialog = control->view->dialog_;
  // event_clicks() is above 0 from the second click of a double click on. Waiting for the release
  // keeps the dialog from acting while the button is still down.
  if (Fl::event() == FL_RELEASE && Fl::event_clicks() > 0) {
    UserActivated(dialog, control->id, row);
  } else if (data && data->selection != row) {
    UserSelected(dialog, control->id, row);
  } else {
    return;
  }
  control->view->Handled();
}

}  // namespace platform::x11
