// A text control of a dialog: its text is read and set through GetWindowText and
// SetWindowText, and it transfers a char[TextLen] field.
#pragma once

#include "platform/owl/control.h"

class TStatic : public TControl {
 public:
  // textLen counts the terminator: at most textLen - 1 characters are kept.
  TStatic(TDialog* parent, int resourceId, WORD textLen);

  WORD TextLen;

  // Copies at most maxChars - 1 characters and a terminator; returns the characters copied.
  int GetText(char* text, int maxChars);
  void SetText(const char* text);
  int GetTextLen();
  void Clear() { SetText(""); }
  WORD Transfer(void* buffer, WORD direction) override;
};
