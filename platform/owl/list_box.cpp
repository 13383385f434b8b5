/*
 * Stores no rows itself: calls go to the control record behind HWindow, so answers follow the
 * dialog's present state. Without such a record the list reads as empty, with count 0 and
 * selection -1.
 */
#include "platform/owl/list_box.h"

#include <algorithm>
#include <cstring>

#include "platform/dialogs.h"

namespace {

// Points into the control's own rows, so the result must be used before the rows change.
const std::string* Row(HWND list, int index) {
  const platform::DialogControl* control = platform::FindControl(list);
  if (!control || index < 0 || index >= static_cast<int>(control->rows.size())) return nullptr;
  return &control->rows[index];
}

}  // namespace

TListBox::TListBox(TDialog* parent, int resourceId) : TControl(parent, resourceId) {
  DisableTransfer();
}

void TListBox::ClearList() {
  platform::ClearRows(HWindow);
}

int TListBox::AddString(const char* text) {
  return platform::AddRow(HWindow, text ? text : "");
}

int TListBox::GetCount() {
  const platform::DialogControl* control = platform::FindControl(HWindow);
  return control ? static_cast<int>(control->rows.size()) : 0;
}

int TListBox::GetSelIndex() {
  const platform::DialogControl* control = platform::FindControl(HWindow);
  return control ? control->selection : -1;
}

int TListBox::SetSelIndex(int index) {
  return platform::SelectRow(HWindow, index);
}

int TListBox::GetString(char* text, int index, int maxChars) {
  const std::string* row = Row(HWindow, index);
  if (!row) return -1;
  // Checked before the subtraction below, where a maxChars of 0 would turn into a huge unsigned
  // limit.
  if (!text || maxChars <= 0) return -1;
  // For "notepad" and maxChars 5, n is 4: "note" is copied and 4 returned, while GetStringLen
  // still gives 7.
  std::size_t n = std::min<std::size_t>(row->size(), static_cast<std::size_t>(maxChars - 1));
  std::memcpy(text, row->data(), n);
  text[n] = '\0';
  return static_cast<int>(n);
}

int TListBox::GetStringLen(int index) {
  const std::string* row = Row(HWindow, index);
  return row ? static_cast<int>(row->size()) : -1;
}
