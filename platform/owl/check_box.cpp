/*
 * Reads and sets the check through the platform's control and carries it as one WORD to or from
 * the dialog's transfer buffer.
 */
#include "platform/owl/check_box.h"

#include <cstring>

#include "platform/dialogs.h"

TCheckBox::TCheckBox(TDialog* parent, int resourceId) : TControl(parent, resourceId) {}

void TCheckBox::SetCheck(WORD check) {
  platform::SetControlCheck(HWindow, check);
}

WORD TCheckBox::GetCheck() {
  const platform::DialogControl* control = platform::FindControl(HWindow);
  return control ? control->check : BF_UNCHECKED;
}

// Any other direction copies nothing but still returns the two bytes the field takes.
WORD TCheckBox::Transfer(void* buffer, WORD direction) {
  WORD check = 0;
  if (direction == TF_GETDATA) {
    check = GetCheck();
    std::memcpy(buffer, &check, sizeof check);
  } else if (direction == TF_SETDATA) {
    std::memcpy(&check, buffer, sizeof check);
    SetCheck(check);
  }
  return sizeof check;
}
