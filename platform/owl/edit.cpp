/*
 * Limits the typed text to TextLen - 1 characters; a TextLen of 0 sets no limit.
 */
#include "platform/owl/edit.h"

#include "platform/dialogs.h"

TEdit::TEdit(TDialog* parent, int resourceId, WORD textLen)
    : TStatic(parent, resourceId, textLen) {}

void TEdit::SetupWindow() {
  TStatic::SetupWindow();
  if (TextLen > 0) platform::SetControlTextLimit(HWindow, TextLen - 1);
}
