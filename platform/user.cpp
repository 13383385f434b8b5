// Windows, window classes, activation and the cursor.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/desktop_state.h"
#include "platform/dialogs.h"
#include "platform/system_colors.h"

using platform::backend;
using platform::state;

namespace {

// Built on first use, so a class can be registered even during static initialisation elsewhere.
std::map<std::string, WNDCLASS>& classes() {
  static std::map<std::string, WNDCLASS> registered;
  return registered;
}

// Brushes 1 to 21 are system colour indexes plus one: 16 means index 15, the button face. Other
// values are looked up as GDI brushes, and one that is not found, 0 included, falls back to the
// button face.
COLORREF BrushColor(HBRUSH brush) {
  if (brush > 0 && brush <= platform::kSystemColorCount) {
    return platform::SystemColor(brush - 1);
  }
  if (auto* solid = platform::FindGdi<platform::Brush>(brush)) return solid->color;
  return platform::SystemColor(COLOR_BTNFACE);
}

}  // namespace

// Registering a name again replaces the earlier class. A return of 0 means that nothing was
// stored.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName) return 0;
  classes()[wc->lpszClassName] = *wc;
  return static_cast<ATOM>(classes().size());
}

// On failure wc is left as it was. A null name is looked up as the empty one.
BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* wc) {
  auto it = classes().find(className ? className : "");
  if (it == classes().end()) return FALSE;
  *wc = it->second;
  return TRUE;
}

// An unregistered class is no failure: the window gets the button face as background and keeps the
// default icon. The parent, menu and instance arguments are ignored.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int w, int h, HWND, HMENU, HINSTANCE, void* param) {
  platform::WindowCreation creation;
  // A void pointer is cast back without adjustment, so the caller must have passed it as a
  // MessageTarget pointer, not as a pointer to a derived class whose base may lie at an offset.
  creation.target = static_cast<platform::MessageTarget*>(param);
  creation.exStyle = exStyle;
  creation.style = style;
  creation.title = title ? title : "";
  creation.x = x;
  creation.y = y;
  creation.w = w;
  creation.h = h;
  WNDCLASS wc{};
  if (GetClassInfo(0, className, &wc)) {
    creation.icon = wc.hIcon;
    creation.background = BrushColor(wc.hbrBackground);
  } else {
    creation.background = platform::SystemColor(COLOR_BTNFACE);
  }
  HWND hwnd = backend().CreateOwnWindow(creation);
  if (hwnd) SendMessage(hwnd, WM_CREATE, 0, 0);
  return hwnd;
}

// A running dialog is handed to CloseDialog and gets no WM_DESTROY from here.
BOOL DestroyWindow(HWND hwnd) {
  if (!state().windows.Find(hwnd)) return FALSE;
  if (platform::FindDialog(hwnd)) {
    platform::CloseDialog(hwnd);
    return TRUE;
  }
  if (platform::IsDialogHandle(hwnd)) return FALSE;
  // The order matters: the handler runs while both the handle and the backend's window exist, and
  // the handle leaves the table last.
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  backend().DestroyOwnWindow(hwnd);
  state().windows.Remove(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  return state().windows.Find(hwnd) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  if (!IsWindow(hwnd)) return FALSE;
  // Read before the change, because the caller is told the earlier state.
  BOOL wasVisible = IsWindowVisible(hwnd);
  backend().ShowWindow(hwnd, cmdShow);
  return wasVisible;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!IsWindow(hwnd)) return FALSE;
  backend().SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (platform::RunningDialog* dialog = platform::FindDialog(hwnd)) {
    // A dialog without a screen rectangle yet fails here instead of reporting an empty one.
    if (!rect || !dialog->screenRect) return FALSE;
    *rect = *dialog->screenRect;
    return TRUE;
  }
  return IsWindow(hwnd) && rect && backend().GetWindowRect(hwnd, *rect) ? TRUE : FALSE;
}

// Children are not walked: a nonzero parent gets 0.
HWND GetTopWindow(HWND parent) {
  return parent ? 0 : backend().TopWindow();
}

HWND GetNextWindow(HWND hwnd, UINT direction) {
  // A window that went while the caller looked at it (its program closed it) still stands in
  // the order the walk began with: the desktop goes on with the ones below it.
  if (direction != GW_HWNDNEXT || !hwnd) return 0;
  return backend().NextWindow(hwnd);
}

BOOL IsWindowVisible(HWND hwnd) {
  if (platform::IsDialogHandle(hwnd)) return TRUE;
  return IsWindow(hwnd) && backend().IsWindowVisible(hwnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  return IsWindow(hwnd) && backend().IsIconic(hwnd) ? TRUE : FALSE;
}

namespace {
std::string TextOf(HWND hwnd) {
  if (platform::IsDialogHandle(hwnd)) return platform::DialogHandleText(hwnd);
  return IsWindow(hwnd) ? backend().WindowText(hwnd) : std::string();
}
}  // namespace

// Counts bytes without the terminator, so a buffer for the whole text needs one more.
int GetWindowTextLength(HWND hwnd) {
  return static_cast<int>(TextOf(hwnd).size());
}

// maxCount includes the terminator: "Clock" with maxCount 4 gives "Clo" and returns 3. An unknown
// handle gives an empty string and 0.
int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  buffer[0] = '\0';
  std::string text = TextOf(hwnd);
  std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

void SetWindowText(HWND hwnd, const char* text) {
  if (platform::IsDialogHandle(hwnd)) {
    platform::SetDialogHandleText(hwnd, text ? text : "");
  } else if (IsWindow(hwnd)) {
    backend().SetWindowText(hwnd, text ? text : "");
  }
}

HWND SetActiveWindow(HWND hwnd) {
  return IsWindow(hwnd) ? backend().SetActiveWindow(hwnd) : 0;
}

HWND GetActiveWindow() {
  return backend().ActiveWindow();
}

// A dialog control takes the focus within its dialog; for other handles focus and activation are
// the same thing.
HWND SetFocus(HWND hwnd) {
  if (platform::DialogOfControl(hwnd)) return platform::FocusControl(hwnd);
  return SetActiveWindow(hwnd);
}

HWND GetDlgItem(HWND dialog, int id) {
  platform::DialogControl* control = platform::FindControl(dialog, id);
  return control ? control->hwnd : 0;
}

BOOL EndDialog(HWND dialog, int result) {
  if (!platform::FindDialog(dialog)) return FALSE;
  platform::EndRunningDialog(dialog, result);
  return TRUE;
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (IsWindow(hwnd)) backend().Invalidate(hwnd, rect, erase != FALSE);
}

BOOL ClipCursor(const RECT* rect) {
  backend().ClipCursor(rect);
  return TRUE;
}

// The same nonzero handle for any name, so callers see a successful load.
HCURSOR LoadCursor(HINSTANCE, const char*) {
  return 1;
}

// Only "ICON_1" is known; a null or different name gives 0, no icon.
HICON LoadIcon(HINSTANCE, const char* name) {
  return name && std::strcmp(name, "ICON_1") == 0 ? 1 : 0;
}
