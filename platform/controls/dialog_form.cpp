/*
 * Mirrors a running dialog's data in a Form and reports the user's input back to it. Each callback
 * first tells the dialog what happened and then calls Sync, which copies the data into the views
 * when its revision has changed. The data therefore has the last word on texts, checks, rows,
 * selection and focus. Views are matched to the dialog's controls by window handle, in a list
 * filled once by the constructor.
 */
#include "platform/controls/dialog_form.h"

#include <memory>

#include "platform/common/host_text.h"
#include "platform/controls/buttons.h"
#include "platform/controls/edit_field.h"
#include "platform/controls/list_box.h"
#include "platform/controls/static_texts.h"
#include "platform/dialogs.h"
#include "platform/system_colors.h"

namespace platform::controls {

namespace {

constexpr std::size_t kLongestEdit = 32767;

// The colour the dialog answered for a part (CTLCOLOR_...), or the system colour.
Color PartColor(const RunningDialog& dialog, int part, int systemColor) {
  // Empty when the dialog gave no colour for the part. The system colour is read only then, so a
  // caller that has checked for an answer can pass 0.
  const auto& answer = dialog.colors[part];
  return FromColorRef(answer ? answer->brush : SystemColor(systemColor));
}

std::size_t EditLimit(const DialogControl& control) {
  // A limit of 0 or less counts as not set and gives kLongestEdit.
  return control.textLimit > 0 ? static_cast<std::size_t>(control.textLimit) : kLongestEdit;
}

layout::DialogUnits UnitsOf(HWND dialog, int scale) {
  const RunningDialog* data = FindDialog(dialog);
  return MeasureDialogUnits(data ? data->fontPoints : 10, scale);
}

}  // namespace

layout::DialogUnits MeasureDialogUnits(int points, int scale) {
  int size = layout::DialogFontPixels(points, scale);
  // Dialog units follow the font, so the alphabet's width and the line height are measured at the
  // size the form will use.
  return layout::UnitsOfFont(size, TextWidth(layout::kAlphabet, size), LineHeight(size));
}

// The dialog must already be registered with all its controls: its data is read here without a
// fallback, and Sync later updates views but adds none. units_ has to be initialised before form_,
// whose size it converts.
DialogForm::DialogForm(HWND dialog, int scale, Clipboard* clipboard)
    : dialog_(dialog),
      units_(UnitsOf(dialog, scale)),
      form_(units_.X(FindDialog(dialog)->at.w), units_.Y(FindDialog(dialog)->at.h),
            units_.fontSize) {
  const RunningDialog& data = *FindDialog(dialog);
  form_.face = PartColor(data, CTLCOLOR_DLG, COLOR_BTNFACE);
  for (const DialogControl& control : data.controls) Add(data, control, clipboard);
  form_.enter = [this] {
    UserPressedEnter(dialog_);
    Sync();
  };
  form_.escape = [this] { Close(); };
  form_.focusMoved = [this](Control& control) {
    UserFocused(dialog_, control.id);
    Sync();
  };
  // Add sets only looks, places and callbacks. The contents and the first focus come from this
  // call, so it must run before the focus is used below.
  Sync();
  // The edit the dialog opens in has its text selected, so that typing replaces it.
  if (form_.focus()) form_.focus()->FocusArrived(true);
}

// Colours, options and places are read once, here; Show later refreshes only the contents.
void DialogForm::Add(const RunningDialog& data, const DialogControl& control,
                     Clipboard* clipboard) {
  PixelRect at = layout::ControlRect(control.at, units_);
  HWND hwnd = control.hwnd;
  int id = control.id;
  Control* view = nullptr;
  switch (control.kind) {
    case ControlKind::Label: {
      auto label = std::make_unique<Label>();
      // Set only when the dialog answered, so that otherwise the label keeps its own default.
      if (data.colors[CTLCOLOR_STATIC]) label->background = PartColor(data, CTLCOLOR_STATIC, 0);
      label->rightAligned = control.options & kRightAligned;
      view = &form_.Add(std::move(label));
      break;
    }
    case ControlKind::Frame:
      view = &form_.Add(std::make_unique<Frame>());
      break;
    case ControlKind::CheckBox:
    case ControlKind::Button: {
      std::unique_ptr<ButtonBase> button;
      if (control.kind == ControlKind::Button) {
        auto push = std::make_unique<PushButton>();
        push->isDefault = control.options & kDefaultButton;
        button = std::move(push);
      } else {
        button = std::make_unique<CheckBox>();
      }
      button->face = PartColor(data, CTLCOLOR_BTN, COLOR_BTNFACE);
      // Takes the id by value, because control is a reference that need not outlive this call.
      button->pressed = [this, id] {
        UserPressed(dialog_, id);
        Sync();
      };
      view = &form_.Add(std::move(button));
      break;
    }
    case ControlKind::Edit: {
      auto edit = std::make_unique<EditField>();
      edit->background = PartColor(data, CTLCOLOR_EDIT, COLOR_WINDOW);
      edit->fontSize = units_.fontSize;
      edit->clipboard = clipboard;
      // Taken before the move below empties edit. The callback is stored in the field itself, so
      // the pointer is valid whenever the field calls it.
      EditField* field = edit.get();
      edit->changed = [this, id, field] {
        UserTyped(dialog_, id, field->text());
        Sync();
      };
      view = &form_.Add(std::move(edit));
      break;
    }
    case ControlKind::ListBox: {
      auto list = std::make_unique<ListBox>();
      list->background = PartColor(data, CTLCOLOR_LISTBOX, COLOR_WINDOW);
      list->fontSize = units_.fontSize;
      list->selected = [this, id](int row) {
        UserSelected(dialog_, id, row);
        Sync();
      };
      list->activated = [this, id](int row) {
        UserActivated(dialog_, id, row);
        Sync();
      };
      view = &form_.Add(std::move(list));
      break;
    }
  }
  // Each case above sets view; a new kind of control needs its own case, or view is still null
  // here.
  view->rect = at;
  view->id = id;
  views_.emplace_back(hwnd, view);
}

Control* DialogForm::ViewOf(HWND control) const {
  for (const auto& [hwnd, view] : views_) {
    if (hwnd == control) return view;
  }
  return nullptr;
}

PixelRect DialogForm::PlaceOf(HWND control) const {
  Control* view = ViewOf(control);
  return view ? view->rect : PixelRect{};
}

bool DialogForm::Ended() const {
  const RunningDialog* data = FindDialog(dialog_);
  // A dialog that can no longer be found counts as ended.
  return !data || data->ended;
}

void DialogForm::Close() {
  // Only reports the wish to cancel; Ended tells whether the dialog is over.
  UserCancelled(dialog_);
  Sync();
}

// The casts rely on Add having created the view for the same kind, so a control's kind must not
// change while the form exists.
void DialogForm::Show(Control& view, const DialogControl& control) {
  switch (control.kind) {
    case ControlKind::Label:
      static_cast<Label&>(view).text = ToUtf8(control.text);
      break;
    case ControlKind::Button:
      static_cast<ButtonBase&>(view).text = ToUtf8(control.text);
      break;
    case ControlKind::CheckBox: {
      auto& box = static_cast<CheckBox&>(view);
      box.text = ToUtf8(control.text);
      box.checked = control.check != 0;
      break;
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<EditField&>(view);
      edit.limit = EditLimit(control);
      std::string text = ToUtf8(control.text);
      // What the user types goes to the data and comes back here. Equal text is not set again, so
      // the field being edited is left alone.
      if (text != edit.text()) edit.SetText(text);
      break;
    }
    case ControlKind::ListBox: {
      auto& list = static_cast<ListBox&>(view);
      std::vector<std::string> rows;
      for (const std::string& row : control.rows) rows.push_back(ToUtf8(row));
      // Rows go in before the selection, which is an index into them.
      if (list.rows() != rows) list.SetRows(rows);
      if (list.selection() != control.selection) list.SetSelection(control.selection);
      break;
    }
    case ControlKind::Frame:
      break;
  }
}

bool DialogForm::Sync() {
  const RunningDialog* data = FindDialog(dialog_);
  if (!data || data->revision == revision_) return false;
  // Stored before any view is touched, so a nested Sync returns at once unless the data has
  // changed again.
  revision_ = data->revision;
  caption_ = ToUtf8(data->caption);
  for (const DialogControl& control : data->controls) {
    if (Control* view = ViewOf(control.hwnd)) Show(*view, control);
  }
  // Compared with the last focus taken from the data, so a change of text alone does not move the
  // focus.
  if (data->focus != focus_) {
    focus_ = data->focus;
    if (Control* view = ViewOf(focus_)) form_.SetFocus(view);
  }
  return true;
}

}  // namespace platform::controls
