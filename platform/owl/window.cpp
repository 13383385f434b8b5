/*
 * Registers a window class, creates the window with this object as its message target, and answers
 * creation and paint messages. The handle is stored by the WM_CREATE case, not by Create.
 */
#include "platform/owl/window.h"

TWindow::TWindow(TWindowsObject* parent, const char* title, HINSTANCE module)
    : TWindowsObject(parent, title), Module(module) {}

void TWindow::GetWindowClass(WNDCLASS& wc) {
  wc = WNDCLASS{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.hInstance = Module;
  wc.hIcon = LoadIcon(0, "IDI_APPLICATION");
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = SystemColorBrush(COLOR_WINDOW);
  wc.lpszClassName = GetClassName();
}

BOOL TWindow::Create() {
  WNDCLASS wc{};
  GetWindowClass(wc);
  // Set again because an override of GetWindowClass may have left another name, and CreateWindowEx
  // looks the class up by GetClassName().
  wc.lpszClassName = GetClassName();
  RegisterClass(&wc);
  // WM_CREATE, delivered during CreateWindowEx, runs SetupWindow with HWindow valid.
  HWND hwnd = CreateWindowEx(Attr.ExStyle, GetClassName(), Title.c_str(), Attr.Style, Attr.X,
                             Attr.Y, Attr.W, Attr.H, Parent ? Parent->HWindow : 0, Attr.Menu,
                             Module, static_cast<platform::MessageTarget*>(this));
  if (!hwnd) Status = -1;
  return hwnd ? TRUE : FALSE;
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

void TWindow::DefaultProcessing(TMessage& msg) {
  switch (msg.Message) {
    case WM_CREATE:
      // A handler bound to WM_CREATE replaces this case, so it has to set HWindow and call
      // SetupWindow itself, or pass the message on to DefaultProcessing.
      HWindow = msg.Receiver;
      SetupWindow();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(msg.Receiver, &ps);
      if (dc) Paint(dc, ps);
      EndPaint(msg.Receiver, &ps);
      break;
    }
    default:
      TWindowsObject::DefaultProcessing(msg);
  }
}
