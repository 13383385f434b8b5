// A check box of a dialog; it transfers a 16-bit field, 1 when checked and 0 when not.
#pragma once

#include "platform/owl/control.h"

constexpr WORD BF_UNCHECKED = 0;
constexpr WORD BF_CHECKED = 1;

class TCheckBox : public TControl {
 public:
  TCheckBox(TDialog* parent, int resourceId);

  void Check() { SetCheck(BF_CHECKED); }
  void Uncheck() { SetCheck(BF_UNCHECKED); }
  void Toggle() { SetCheck(GetCheck() ? BF_UNCHECKED : BF_CHECKED); }
  // Any value other than 0 checks the box.
  void SetCheck(WORD check);
  WORD GetCheck();
  WORD Transfer(void* buffer, WORD direction) override;
};
