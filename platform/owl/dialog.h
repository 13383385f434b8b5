// A modal dialog built from a dialog template by resource id. Its control objects are bound to
// the template's controls by id when it runs; a transfer buffer, when set, is copied to the
// controls before the run and back from them on OK, in the order the control objects were
// created. Control notifications reach the handlers bound to the control's id.
#pragma once

#include <map>
#include <vector>

#include "platform/owl/window_object.h"
#include "platform/win16.h"

class TControl;

// Directions of TransferData and TControl::Transfer.
constexpr WORD TF_GETDATA = 0;
constexpr WORD TF_SETDATA = 1;
constexpr WORD TF_SIZEDATA = 2;

class TDialog : public TWindowsObject {
 public:
  TDialog(TWindowsObject* parent, int resourceId, HINSTANCE module = 0);
  // Disposes of the control objects it still holds.
  ~TDialog() override;

  int ResourceId;
  HINSTANCE Module;
  void* TransferBuffer = nullptr;
  BOOL IsModal = FALSE;

  // Dialogs only run modally here; there is no modeless form.
  BOOL Create() override { return FALSE; }
  // Runs the dialog to its end: IDOK, IDCANCEL or the value it was closed with; -1 when its
  // template does not exist.
  int Execute() override;
  // The base setup: fills the controls from the transfer buffer.
  void SetupWindow() override;
  void SetTransferBuffer(void* buffer) { TransferBuffer = buffer; }
  // Copies between the transfer buffer and the controls; returns the bytes covered.
  virtual WORD TransferData(WORD direction);

  // Asks CanClose, takes the controls' data into the transfer buffer and ends with result.
  virtual void CloseWindow(int result);
  // A close request: ends as cancelled, storing nothing.
  void CloseWindow() override;
  virtual void ShutDownWindow(int result);
  void ShutDownWindow() override;

  // WM_INITDIALOG: runs the base setup. Derived dialogs do their own after calling this.
  virtual void WMInitDialog(TMessage& msg);
  // Buttons IDOK and IDCANCEL.
  virtual void Ok(TMessage& msg);
  virtual void Cancel(TMessage& msg);

 protected:
  // Binds a handler to the notifications of the control with that id.
  template <typename T>
  void RespondToControl(int id, void (T::*handler)(TMessage&)) {
    T* self = static_cast<T*>(this);
    controlHandlers_[id] = [self, handler](TMessage& msg) { (self->*handler)(msg); };
  }

 private:
  friend class TControl;
  void WMCommand(TMessage& msg);

  std::vector<TControl*> controls_;  // in creation order
  std::map<int, Handler> controlHandlers_;
};
