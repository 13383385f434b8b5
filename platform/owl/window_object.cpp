/*
 * Dispatches messages by number and holds the close path: WM_CLOSE asks CanClose, then goes
 * through ShutDownWindow to Destroy. Destroying the application's main window posts the quit
 * message.
 */
#include "platform/owl/window_object.h"

#include "platform/owl/application.h"

TWindowsObject::TWindowsObject(TWindowsObject* parent, const char* title)
    : Parent(parent), Title(title ? title : "") {}

TWindowsObject::~TWindowsObject() {
  if (!HWindow) return;
  // The derived object is gone: its window is destroyed without reaching its handlers.
  if (platform::WindowSlot* slot = platform::state().windows.Find(HWindow)) slot->target = nullptr;
  // Inside a destructor the virtual call reaches this class's Destroy, not an override in a
  // derived class.
  if (IsWindow(HWindow)) Destroy();
}

void TWindowsObject::CloseWindow() {
  if (CanClose()) ShutDownWindow();
}

void TWindowsObject::ShutDownWindow() {
  Destroy();
}

void TWindowsObject::Destroy() {
  HWND hwnd = HWindow;
  if (!hwnd) return;
  DestroyWindow(hwnd);
  // Cleared only after DestroyWindow returns, so handlers running during the destruction still see
  // the handle; a later call finds 0 and does nothing.
  HWindow = 0;
}

void TWindowsObject::Show(int cmdShow) {
  if (HWindow) ShowWindow(HWindow, cmdShow);
}

TApplication* TWindowsObject::GetApplication() const {
  return TApplication::Current();
}

LRESULT TWindowsObject::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TMessage msg{hwnd, message, wParam, lParam, 0};
  auto bound = handlers_.find(message);
  if (bound != handlers_.end()) {
    // A bound handler replaces the default action, so one for WM_CLOSE must call CloseWindow
    // itself if the window is to close.
    bound->second(msg);
  } else {
    DefaultProcessing(msg);
  }
  return msg.Result;
}

void TWindowsObject::DefaultProcessing(TMessage& msg) {
  switch (msg.Message) {
    case WM_CLOSE:
      CloseWindow();
      break;
    case WM_DESTROY: {
      TApplication* app = GetApplication();
      if (app && app->MainWindow == this) PostQuitMessage(0);
      break;
    }
    default:
      break;
  }
}
