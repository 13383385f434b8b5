// An edit control of a dialog: a TStatic whose text the user types, at most TextLen - 1
// characters of it.
#pragma once

#include "platform/owl/static.h"

class TEdit : public TStatic {
 public:
  TEdit(TDialog* parent, int resourceId, WORD textLen);

  void SetupWindow() override;
};
