#include "platform/owl/application.h"

#include "platform/desktop_state.h"

namespace {
TApplication* current = nullptr;
}

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance,
                           const char* cmdLine, int cmdShow)
    : Name(name ? name : ""),
      hInstance(instance),
      hPrevInstance(prevInstance),
      CmdLine(cmdLine ? cmdLine : ""),
      nCmdShow(cmdShow) {
  current = this;
}

TApplication::~TApplication() {
  delete MainWindow;
  MainWindow = nullptr;
  if (current == this) current = nullptr;
}

TApplication* TApplication::Current() {
  return current;
}

void TApplication::Run() {
  if (!hPrevInstance) InitApplication();
  if (Status == 0) InitInstance();
  if (Status == 0) MessageLoop();
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (!MainWindow || !MakeWindow(MainWindow)) {
    Status = -1;
    return;
  }
  // A main window whose setup has already ended the program (a second copy that refused to
  // run) is never shown: the loop ends at once, and the window would only flash up.
  if (!platform::state().quitPosted) MainWindow->Show(nCmdShow);
}

void TApplication::MessageLoop() {
  MSG msg{};
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  Status = msg.wParam;
}

TWindowsObject* TApplication::MakeWindow(TWindowsObject* object) {
  if (!object || !object->Create()) return nullptr;
  return object;
}

int TApplication::ExecDialog(TWindowsObject* dialog) {
  if (!dialog) return -1;
  int result = dialog->Execute();
  delete dialog;
  return result;
}
