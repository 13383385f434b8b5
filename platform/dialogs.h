// Running dialogs: made from a template, their controls held as data with a window handle
// each, changed by the program through the controls' calls, shown by a backend, and told what
// the user did through the User... calls, which change the data as the real control would and
// notify the dialog with WM_COMMAND (the control id in wParam, the control's handle in the low
// and the notification code in the high half of lParam).
#pragma once

#include <string_view>

#include "platform/desktop_state.h"

namespace platform {

// Makes the dialog and its controls; target receives the dialog's messages. The keyboard focus
// starts on the first control that can take it. Returns 0 when no handles are left.
HWND OpenDialog(const DialogTemplate& layout, HWND owner, MessageTarget* target);
// Forgets the dialog and every handle of it.
void CloseDialog(HWND dialog);

// Labels and frames never take the keyboard focus; every other control does.
bool TakesFocus(ControlKind kind);

RunningDialog* FindDialog(HWND dialog);
// The dialog a control belongs to, or null when the handle is not a dialog control.
RunningDialog* DialogOfControl(HWND control);
DialogControl* FindControl(HWND control);
DialogControl* FindControl(HWND dialog, int id);
// True for a dialog's handle and its controls' handles.
bool IsDialogHandle(HWND hwnd);
// The text of a dialog (its caption) or of a control.
std::string DialogHandleText(HWND hwnd);

// Changes made by the program. Each counts a revision of the dialog.
void SetDialogHandleText(HWND hwnd, std::string_view text);
void SetControlCheck(HWND control, uint16_t check);
void SetControlTextLimit(HWND control, int limit);
void ClearRows(HWND control);
// Adds a row at the end, or in alphabetical order in a sorted list; returns its index.
int AddRow(HWND control, std::string_view text);
// Selects a row, or nothing for -1; returns the row, or -1 when it does not exist.
int SelectRow(HWND control, int row);
// Moves the keyboard focus to a control; returns the control that had it.
HWND FocusControl(HWND control);
void EndRunningDialog(HWND dialog, int result);
// Asks the dialog with WM_CTLCOLOR for the colours of its background, labels and buttons, edits
// and lists, and keeps the answers in its data.
void AskPartColors(HWND dialog);

// What the user did in a running dialog, reported by the backend that shows it. Each returns
// false when the dialog has no such control or the control cannot do that.
// A click on a button or check box (an automatic check box toggles first). IDOK and IDCANCEL
// can be pressed without a button of that id, as the keyboard does.
bool UserPressed(HWND dialog, int id);
// The edit's text is now text, cut to the edit's limit.
bool UserTyped(HWND dialog, int id, std::string_view text);
bool UserSelected(HWND dialog, int id, int row);
// A double click on a row: selects it, then tells the dialog.
bool UserActivated(HWND dialog, int id, int row);
bool UserFocused(HWND dialog, int id);
// Enter: presses the focused push button, or else the default button (IDOK without one).
bool UserPressedEnter(HWND dialog);
// Esc or the window's close box.
bool UserCancelled(HWND dialog);

}  // namespace platform
