/*
 * Moves text between a dialog's text control and a fixed-size field, using the window text calls
 * in both directions.
 */
#include "platform/owl/static.h"

#include <cstring>
#include <string>

TStatic::TStatic(TDialog* parent, int resourceId, WORD textLen)
    : TControl(parent, resourceId), TextLen(textLen) {}

int TStatic::GetText(char* text, int maxChars) {
  return GetWindowText(HWindow, text, maxChars);
}

void TStatic::SetText(const char* text) {
  SetWindowText(HWindow, text);
}

int TStatic::GetTextLen() {
  return GetWindowTextLength(HWindow);
}

WORD TStatic::Transfer(void* buffer, WORD direction) {
  auto* field = static_cast<char*>(buffer);
  // Leaves before TextLen - 1u could wrap around to a huge length.
  if (TextLen == 0) return 0;
  if (direction == TF_GETDATA) {
    GetText(field, TextLen);
  } else if (direction == TF_SETDATA) {
    // The field may lack its terminator: never read past its size.
    std::string text(field, strnlen(field, TextLen - 1u));
    SetText(text.c_str());
  }
  // The field's size is returned even for a direction that copies nothing.
  return TextLen;
}
