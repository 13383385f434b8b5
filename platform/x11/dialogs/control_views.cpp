/*
 * Turns a control of the dialog table into an FLTK widget and keeps that widget in step with the
 * data. MakeControlWidget places and styles the widget once, without its text, rows or check;
 * ShowControl fills these in and is called again after later changes. The ControlView remembers
 * what was last shown, so that unchanged data does not touch the widget and disturb a cursor, a
 * scroll position or a button being held.
 */
#include "platform/x11/dialogs/control_views.h"

#include <FL/Fl_Check_Button.H>
#include <FL/fl_draw.H>

#include "platform/common/host_text.h"
#include "platform/dialogs.h"
#include "platform/system_colors.h"
#include "platform/x11/dialogs/control_widgets.h"

namespace platform::x11 {

namespace {

Fl_Color ToFl(COLORREF color) {
  return fl_rgb_color(GetRValue(color), GetGValue(color), GetBValue(color));
}

constexpr int kLongestEdit = 32767;

// A limit of 0 or less means none was set: the edit then takes kLongestEdit, while a limit of 12
// stays 12.
int EditLimit(const DialogControl& control) {
  return control.textLimit > 0 ? control.textLimit : kLongestEdit;
}

Fl_Widget* MakeLabel(const RunningDialog& dialog, const DialogControl& control, int x, int y, int w,
                     int h) {
  auto* box = new LabelBox(x, y, w, h, Mnemonic(control.text) != 0);
  bool answered = dialog.colors[CTLCOLOR_STATIC].has_value();
  // With an answered colour the label paints its own background; without one it has no box, and
  // the dialog's face shows through.
  box->box(answered ? FL_FLAT_BOX : FL_NO_BOX);
  box->color(PartColor(dialog, CTLCOLOR_STATIC, COLOR_BTNFACE));
  // A label the program writes to (the directory of a file dialog) shows what fits in its
  // rectangle. The template's fixed texts are shown whole: the desktop's font runs a little
  // wider than the one they were measured for.
  Fl_Align clip = control.id != kNoControlId ? FL_ALIGN_CLIP : 0;
  box->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP | clip |
             ((control.options & kRightAligned) ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT));
  return box;
}

Fl_Widget* MakeWidget(const RunningDialog& dialog, const DialogControl& control,
                      const DialogUnits& units, const ControlCallbacks& callbacks, int x, int y,
                      int w, int h) {
  switch (control.kind) {
    case ControlKind::Label:
      return MakeLabel(dialog, control, x, y, w, h);
    case ControlKind::Frame: {
      auto* box = new Fl_Box(x, y, w, h);
      box->box(FL_BORDER_FRAME);
      box->color(FL_BLACK);
      return box;
    }
    case ControlKind::CheckBox: {
      auto* box = new Fl_Check_Button(x, y, w, h);
      box->box(FL_FLAT_BOX);
      box->color(PartColor(dialog, CTLCOLOR_BTN, COLOR_BTNFACE));
      box->callback(callbacks.pressed);
      return box;
    }
    case ControlKind::Edit: {
      // The edit that holds the dialog's focus while the widgets are built is the one whose text
      // is selected when the focus first arrives.
      auto* input = new EditView(x, y, w, h, control.hwnd == dialog.focus);
      input->color(PartColor(dialog, CTLCOLOR_EDIT, COLOR_WINDOW));
      input->textsize(units.fontSize);
      input->textfont(FL_HELVETICA);
      input->maximum_size(EditLimit(control));
      input->when(FL_WHEN_CHANGED);
      input->callback(callbacks.typed);
      return input;
    }
    case ControlKind::Button: {
      auto* button = new PushButton(x, y, w, h, (control.options & kDefaultButton) != 0);
      button->color(PartColor(dialog, CTLCOLOR_BTN, COLOR_BTNFACE));
      button->callback(callbacks.pressed);
      return button;
    }
    case ControlKind::ListBox: {
      auto* list = new ListView(x, y, w, h);
      list->color(PartColor(dialog, CTLCOLOR_LISTBOX, COLOR_WINDOW));
      // Turns off FLTK's @ formatting, so that a row beginning with "@b" shows those characters
      // instead of turning bold.
      list->format_char(0);
      list->textsize(units.fontSize);
      list->textfont(FL_HELVETICA);
      // The callback is wanted for a click on the selected row too: the second click of a double
      // click changes nothing, yet it has to activate the row.
      list->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
      list->callback(callbacks.selected);
      return list;
    }
  }
  // A kind added to ControlKind needs a case above, since MakeControlWidget uses the result
  // without checking it.
  return nullptr;
}

// The list is refilled only when its rows differ, because clear() also drops the selection and the
// scroll position. The selection is compared with the widget itself afterwards, so it is put back
// after a refill.
void ShowRows(Fl_Hold_Browser& list, ControlView& view, const DialogControl& control) {
  if (view.rows != control.rows) {
    view.rows = control.rows;
    list.clear();
    for (const std::string& row : control.rows) list.add(row.c_str());
  }
  if (list.value() == control.selection + 1) return;
  if (control.selection >= 0) {
    list.value(control.selection + 1);
    list.make_visible(control.selection + 1);
  } else {
    list.deselect();
  }
}

}  // namespace

// The dialog's answer for the part wins over the system colour; only the brush of the answer is
// used, as the background.
Fl_Color PartColor(const RunningDialog& dialog, int part, int systemColor) {
  const auto& answer = dialog.colors[part];
  return ToFl(answer ? answer->brush : SystemColor(systemColor));
}

Fl_Widget* MakeControlWidget(const RunningDialog& dialog, const DialogControl& control,
                             const DialogUnits& units, const ControlCallbacks& callbacks) {
  // The template's rectangle is in dialog units; from here on everything is in pixels of the
  // dialog's window.
  layout::PixelRect at = layout::ControlRect(control.at, units);
  Fl_Widget* widget = MakeWidget(dialog, control, units, callbacks, at.x, at.y, at.w, at.h);
  widget->labelfont(FL_HELVETICA);
  widget->labelsize(units.fontSize);
  // FLTK's Tab navigation and take_focus() pass over a widget without visible focus, so this keeps
  // the keyboard on the controls that TakesFocus names.
  if (TakesFocus(control.kind)) {
    widget->set_visible_focus();
  } else {
    widget->clear_visible_focus();
  }
  return widget;
}

// Static casts to the widget classes rely on view.widget having been made by MakeWidget for the
// same kind. Only a new label is reported to the caller, as it may be drawn over the dialog's
// face, which the window has to repaint.
bool ShowControl(ControlView& view, const DialogControl& control) {
  bool relabelled = false;
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::CheckBox:
      if (view.text != control.text) {
        view.text = control.text;
        view.widget->copy_label(LiteralLabel(control.text).c_str());
        relabelled = true;
      }
      // Only a change of the data is shown: a box the user holds the button on shows what the
      // release will make of it.
      if (control.kind == ControlKind::CheckBox && view.check != control.check) {
        view.check = control.check;
        static_cast<Fl_Check_Button*>(view.widget)->value(control.check ? 1 : 0);
      }
      break;
    case ControlKind::Edit: {
      auto* input = static_cast<Fl_Input*>(view.widget);
      input->maximum_size(EditLimit(control));
      // The comparison is with the widget's own text: what the user has just typed comes back
      // equal through the data, and setting it again would move the cursor.
      if (control.text != input->value()) input->value(control.text.c_str());
      break;
    }
    case ControlKind::ListBox:
      ShowRows(*static_cast<Fl_Hold_Browser*>(view.widget), view, control);
      break;
    case ControlKind::Frame:
      break;
  }
  return relabelled;
}

}  // namespace platform::x11
