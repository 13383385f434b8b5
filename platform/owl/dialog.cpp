/*
 * Runs a template's dialog to its end. Execute opens it, binds the control objects to their
 * handles and sends WM_INITDIALOG, whose handler fills the controls from the transfer buffer; then
 * the backend runs it. OK copies the controls back before ending the dialog, while Cancel ends it
 * directly. Execute reads the result before it closes the window.
 */
#include "platform/owl/dialog.h"

#include "platform/backend.h"
#include "platform/dialogs.h"
#include "platform/module_resources.h"
#include "platform/owl/control.h"
#include "platform/owl/file_dialog_template.h"

TDialog::TDialog(TWindowsObject* parent, int resourceId, HINSTANCE module)
    : TWindowsObject(parent, nullptr), ResourceId(resourceId), Module(module) {
  RespondTo(WM_INITDIALOG, &TDialog::WMInitDialog);
  RespondTo(WM_COMMAND, &TDialog::WMCommand);
  RespondToControl(IDOK, &TDialog::Ok);
  RespondToControl(IDCANCEL, &TDialog::Cancel);
}

TDialog::~TDialog() {
  while (!controls_.empty()) delete controls_.back();
}

int TDialog::Execute() {
  const platform::DialogTemplate* layout = platform::PlatformDialogTemplate(ResourceId);
  if (!layout) layout = platform::FindModuleDialogTemplate(ResourceId);
  // A set HWindow means this object is already running, so a second run is refused.
  if (!layout || HWindow) return -1;
  HWindow = platform::OpenDialog(*layout, Parent ? Parent->HWindow : 0, this);
  if (!HWindow) return -1;
  IsModal = TRUE;
  if (const platform::RunningDialog* dialog = platform::FindDialog(HWindow)) {
    Title = dialog->caption;
  }
  // The handles must be bound before WM_INITDIALOG, since the setup it starts writes to the
  // controls.
  for (TControl* control : controls_) control->Attach(GetDlgItem(HWindow, control->CtrlId));
  SendMessage(HWindow, WM_INITDIALOG, 0, 0);
  platform::AskPartColors(HWindow);

  const platform::RunningDialog* dialog = platform::FindDialog(HWindow);
  // The setup may already have ended the dialog; the backend is then not entered.
  if (dialog && !dialog->ended) platform::backend().RunDialog(HWindow);
  dialog = platform::FindDialog(HWindow);
  // A backend that gave up on the dialog leaves it cancelled.
  int result = dialog && dialog->ended ? dialog->result : IDCANCEL;

  for (TControl* control : controls_) control->Attach(0);
  platform::CloseDialog(HWindow);
  HWindow = 0;
  IsModal = FALSE;
  return result;
}

void TDialog::SetupWindow() {
  TWindowsObject::SetupWindow();
  TransferData(TF_SETDATA);
}

WORD TDialog::TransferData(WORD direction) {
  if (!TransferBuffer) return 0;
  auto* field = static_cast<char*>(TransferBuffer);
  WORD size = 0;
  for (TControl* control : controls_) {
    if (!control->IsTransferEnabled()) continue;
    // Fields lie one after another: two check boxes take bytes 0-1 and 2-3. A control with its
    // transfer disabled takes no room, so the buffer must leave it out.
    WORD covered = control->Transfer(field + size, direction);
    size = static_cast<WORD>(size + covered);
  }
  return size;
}

void TDialog::CloseWindow(int result) {
  // A refusal comes before the copy, so the buffer keeps its old contents.
  if (!CanClose()) return;
  TransferData(TF_GETDATA);
  ShutDownWindow(result);
}

void TDialog::CloseWindow() {
  ShutDownWindow(IDCANCEL);
}

void TDialog::ShutDownWindow(int result) {
  if (HWindow) EndDialog(HWindow, result);
}

void TDialog::ShutDownWindow() {
  ShutDownWindow(IDCANCEL);
}

void TDialog::WMInitDialog(TMessage&) {
  SetupWindow();
}

void TDialog::Ok(TMessage&) {
  CloseWindow(IDOK);
}

void TDialog::Cancel(TMessage&) {
  ShutDownWindow(IDCANCEL);
}

void TDialog::WMCommand(TMessage& msg) {
  auto bound = controlHandlers_.find(static_cast<int16_t>(msg.WParam));
  if (bound != controlHandlers_.end()) bound->second(msg);
}
