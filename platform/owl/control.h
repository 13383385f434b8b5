// The base of a dialog's control objects: bound by id to a control of the dialog's template
// while the dialog runs, and taking part in the dialog's transfer buffer unless disabled.
#pragma once

#include "platform/owl/dialog.h"

class TControl : public TWindowsObject {
 public:
  // The control object belongs to its dialog, which disposes of it.
  TControl(TDialog* parent, int resourceId);
  ~TControl() override;

  int CtrlId;

  BOOL Create() override { return HWindow ? TRUE : FALSE; }
  // Copies the control's data to (TF_GETDATA) or from (TF_SETDATA) buffer; returns its size.
  virtual WORD Transfer(void* buffer, WORD direction) { return 0; }
  void DisableTransfer() { transfer_ = false; }
  bool IsTransferEnabled() const { return transfer_; }

 private:
  friend class TDialog;
  // Binds the object to its control's handle (0 when the run ends) and sets the control up.
  void Attach(HWND control);

  TDialog* dialog_;
  bool transfer_ = true;
};
