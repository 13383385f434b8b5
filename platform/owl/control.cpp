#include "platform/owl/control.h"

#include <algorithm>

TControl::TControl(TDialog* parent, int resourceId)
    : TWindowsObject(parent, nullptr), CtrlId(resourceId), dialog_(parent) {
  if (dialog_) dialog_->controls_.push_back(this);
}

TControl::~TControl() {
  // The control's handle belongs to the dialog's run, not to this object.
  HWindow = 0;
  if (dialog_) std::erase(dialog_->controls_, this);
}

void TControl::Attach(HWND control) {
  HWindow = control;
  if (HWindow) SetupWindow();
}
