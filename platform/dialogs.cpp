/*
 * Keeps running dialogs as data in the shared state: OpenDialog registers a dialog and its
 * controls, the setters change them and raise the revision, and CloseDialog takes them out again.
 * The User functions carry in what the user did. They refuse a dialog that has ended, change the
 * data first and then send WM_COMMAND, so the handler already sees the new state. The handler runs
 * inside that call and may close the dialog, so a pointer to a dialog or control must be looked up
 * again after Notify.
 */
#include "platform/dialogs.h"

#include "platform/host/control_chars.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Label && kind != ControlKind::Frame;
}

namespace {

void Changed(HWND control) {
  if (RunningDialog* dialog = DialogOfControl(control)) ++dialog->revision;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The id goes in wParam, the control's handle in the low word of lParam and the code in the high
// word; the handle is 0 when no control stands behind the action.
void Notify(HWND dialog, const DialogControl* control, int id, WORD code) {
  HWND from = control ? control->hwnd : 0;
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(from, code));
}

// A running dialog that still takes the user's actions.
RunningDialog* Live(HWND dialog) {
  // An ended dialog stays in the table until CloseDialog, so finding it is not enough.
  RunningDialog* found = FindDialog(dialog);
  return found && !found->ended ? found : nullptr;
}

}  // namespace

HWND OpenDialog(const DialogTemplate& layout, HWND owner, MessageTarget* target) {
  HWND hwnd = state().windows.Add(WindowSlot{target, 0, 0});
  if (!hwnd) return 0;
  RunningDialog dialog;
  dialog.hwnd = hwnd;
  dialog.owner = owner;
  dialog.resourceId = layout.id;
  dialog.caption = layout.caption;
  dialog.fontFace = layout.fontFace;
  dialog.fontPoints = layout.fontPoints;
  dialog.options = layout.options;
  dialog.at = layout.at;
  for (const ControlTemplate& item : layout.controls) {
    DialogControl control;
    control.hwnd = state().windows.Add(WindowSlot{});
    control.id = item.id;
    control.kind = item.kind;
    control.options = item.options;
    control.at = item.at;
    control.text = item.text;
    // A control that got no handle stays in the dialog's list but can be found only by its id.
    if (control.hwnd) state().dialogControls[control.hwnd] = hwnd;
    // The first control in tab order that can take the focus and has a handle gets it.
    if (!dialog.focus && TakesFocus(item.kind)) dialog.focus = control.hwnd;
    dialog.controls.push_back(std::move(control));
  }
  state().dialogs[hwnd] = std::move(dialog);
  return hwnd;
}

void CloseDialog(HWND dialog) {
  auto found = state().dialogs.find(dialog);
  if (found == state().dialogs.end()) return;
  for (const DialogControl& control : found->second.controls) {
    state().dialogControls.erase(control.hwnd);
    state().windows.Remove(control.hwnd);
  }
  state().dialogs.erase(found);
  state().windows.Remove(dialog);
}

// The pointer goes into a std::map, so opening or closing other dialogs leaves it valid; closing
// this one ends it.
RunningDialog* FindDialog(HWND dialog) {
  auto found = state().dialogs.find(dialog);
  return found == state().dialogs.end() ? nullptr : &found->second;
}

RunningDialog* DialogOfControl(HWND control) {
  auto owner = state().dialogControls.find(control);
  return owner == state().dialogControls.end() ? nullptr : FindDialog(owner->second);
}

DialogControl* FindControl(HWND control) {
  RunningDialog* dialog = DialogOfControl(control);
  if (!dialog) return nullptr;
  for (DialogControl& item : dialog->controls) {
    if (item.hwnd == control) return &item;
  }
  return nullptr;
}

DialogControl* FindControl(HWND dialog, int id) {
  RunningDialog* found = FindDialog(dialog);
  // Labels and frames may share this id, so it names no single control.
  if (!found || id == kNoControlId) return nullptr;
  for (DialogControl& item : found->controls) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

bool IsDialogHandle(HWND hwnd) {
  return FindDialog(hwnd) || DialogOfControl(hwnd);
}

std::string DialogHandleText(HWND hwnd) {
  if (RunningDialog* dialog = FindDialog(hwnd)) return dialog->caption;
  DialogControl* control = FindControl(hwnd);
  return control ? control->text : std::string();
}

void SetDialogHandleText(HWND hwnd, std::string_view text) {
  // Sends the dialog no message and does not apply textLimit; both belong to UserTyped.
  if (RunningDialog* dialog = FindDialog(hwnd)) {
    dialog->caption = text;
    ++dialog->revision;
  } else if (DialogControl* control = FindControl(hwnd)) {
    // A one-line field takes no line break or other control character, typed, pasted or set.
    control->text =
        control->kind == ControlKind::Edit ? WithoutControlChars(text) : std::string(text);
    Changed(hwnd);
  }
}

void SetControlCheck(HWND control, uint16_t check) {
  if (DialogControl* found = FindControl(control)) {
    found->check = check ? 1 : 0;
    Changed(control);
  }
}

void SetControlTextLimit(HWND control, int limit) {
  if (DialogControl* found = FindControl(control)) {
    // A negative limit becomes 0, which means none. Text already in the field is not cut.
    found->textLimit = std::max(0, limit);
    Changed(control);
  }
}

void ClearRows(HWND control) {
  if (DialogControl* found = FindControl(control)) {
    found->rows.clear();
    found->selection = -1;
    Changed(control);
  }
}

int AddRow(HWND control, std::string_view text) {
  DialogControl* found = FindControl(control);
  if (!found || found->kind != ControlKind::ListBox) return -1;
  auto at = found->rows.end();
  if (found->options & kSortedRows) {
    // The first row greater than the text, so equal rows keep the order they were added in: "beta"
    // added to "alpha", "Beta", "gamma" becomes row 2.
    at = std::upper_bound(
        found->rows.begin(), found->rows.end(), text,
        [](std::string_view a, const std::string& b) { return LessIgnoringCase(a, b); });
  }
  int row = static_cast<int>(at - found->rows.begin());
  found->rows.insert(at, std::string(text));
  // Keeps the same row selected: with row 2 selected, an insertion at 1 makes it 3. No selection,
  // -1, is below every row and stays.
  if (found->selection >= row) ++found->selection;
  Changed(control);
  return row;
}

// A row out of range clears the selection, so -1 can be passed to do just that. The dialog is not
// notified.
int SelectRow(HWND control, int row) {
  DialogControl* found = FindControl(control);
  if (!found) return -1;
  bool exists = row >= 0 && row < static_cast<int>(found->rows.size());
  found->selection = exists ? row : -1;
  Changed(control);
  return exists ? row : -1;
}

HWND FocusControl(HWND control) {
  RunningDialog* dialog = DialogOfControl(control);
  if (!dialog) return 0;
  HWND previous = dialog->focus;
  dialog->focus = control;
  ++dialog->revision;
  return previous;
}

void EndRunningDialog(HWND dialog, int result) {
  // The first result stands; ending the dialog again changes nothing.
  if (RunningDialog* found = FindDialog(dialog); found && !found->ended) {
    found->ended = true;
    found->result = result;
    ++found->revision;
  }
}

void AskPartColors(HWND dialog) {
  for (int kind : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN, CTLCOLOR_EDIT, CTLCOLOR_LISTBOX}) {
    // A fresh context for each kind, so a background set for one does not carry over to the next.
    HDC dc = state().deviceContexts.Add(DeviceContext{});
    LRESULT answer = SendMessage(dialog, WM_CTLCOLOR, dc, MAKELONG(dialog, kind));
    const Brush* brush = FindGdi<Brush>(static_cast<HGDIOBJ>(answer));
    // Looked up only after the message, since the handler may have closed the dialog; the context
    // is removed in either case.
    RunningDialog* found = FindDialog(dialog);
    if (found) {
      const DeviceContext* context = state().deviceContexts.Find(dc);
      found->colors[kind] =
          brush ? std::optional<PartColor>(PartColor{brush->color, context ? context->bkColor : 0})
                : std::nullopt;
      ++found->revision;
    }
    state().deviceContexts.Remove(dc);
  }
}

bool UserPressed(HWND dialog, int id) {
  if (!Live(dialog)) return false;
  DialogControl* control = FindControl(dialog, id);
  if (!control) {
    // OK and Cancel reach the handler even where the dialog has no such control, so Enter and Esc
    // still work there.
    if (id != IDOK && id != IDCANCEL) return false;
    Notify(dialog, nullptr, id, BN_CLICKED);
    return true;
  }
  if (control->kind != ControlKind::Button && control->kind != ControlKind::CheckBox) return false;
  if (control->kind == ControlKind::CheckBox && (control->options & kAutoCheck)) {
    // Toggled before the notification, so the handler reads the new value. Without kAutoCheck the
    // check is left to the dialog.
    SetControlCheck(control->hwnd, control->check ? 0 : 1);
  }
  Notify(dialog, control, id, BN_CLICKED);
  return true;
}

bool UserTyped(HWND dialog, int id, std::string_view text) {
  DialogControl* control = Live(dialog) ? FindControl(dialog, id) : nullptr;
  if (!control || control->kind != ControlKind::Edit) return false;
  if (control->textLimit > 0 && text.size() > static_cast<std::size_t>(control->textLimit)) {
    text = text.substr(0, control->textLimit);
  }
  SetDialogHandleText(control->hwnd, text);
  Notify(dialog, control, id, EN_CHANGE);
  return true;
}

bool UserSelected(HWND dialog, int id, int row) {
  DialogControl* control = Live(dialog) ? FindControl(dialog, id) : nullptr;
  if (!control || control->kind != ControlKind::ListBox) return false;
  // Unlike SelectRow, a row that does not exist leaves the selection as it was.
  if (row < 0 || row >= static_cast<int>(control->rows.size())) return false;
  SelectRow(control->hwnd, row);
  if (control->options & kNotifies) Notify(dialog, control, id, LBN_SELCHANGE);
  return true;
}

bool UserActivated(HWND dialog, int id, int row) {
  if (!UserSelected(dialog, id, row)) return false;
  // The selection's notification may have ended or closed the dialog, so the control is looked up
  // afresh and the second message goes only to a live one.
  DialogControl* control = FindControl(dialog, id);
  if (control && (control->options & kNotifies) && Live(dialog)) {
    Notify(dialog, control, id, LBN_DBLCLK);
  }
  return true;
}

bool UserFocused(HWND dialog, int id) {
  DialogControl* control = Live(dialog) ? FindControl(dialog, id) : nullptr;
  if (!control || !TakesFocus(control->kind)) return false;
  FocusControl(control->hwnd);
  return true;
}

// The focused button comes first, then the first default button in tab order, then IDOK. With the
// focus in an edit and a default button of id 7, Enter presses 7; with no default button,
// UserPressed gets IDOK.
bool UserPressedEnter(HWND dialog) {
  RunningDialog* found = Live(dialog);
  if (!found) return false;
  int id = IDOK;
  if (DialogControl* focused = FindControl(found->focus);
      focused && focused->kind == ControlKind::Button) {
    id = focused->id;
  } else {
    for (const DialogControl& control : found->controls) {
      if (control.kind == ControlKind::Button && (control.options & kDefaultButton)) {
        id = control.id;
        break;
      }
    }
  }
  return UserPressed(dialog, id);
}

// Only presses IDCANCEL: the dialog goes on running unless its handler ends it.
bool UserCancelled(HWND dialog) {
  return UserPressed(dialog, IDCANCEL);
}

}  // namespace platform
