// The platform's own tables behind the handles, shared by the calls of win16.h and by both
// backends. Not for the bar's logic.
#pragma once

#include <deque>
#include <map>
#include <variant>

#include "platform/dialog_objects.h"
#include "platform/handle_table.h"
#include "platform/objects.h"
#include "platform/win16.h"

namespace platform {

// Receives the messages of one of the program's own windows or dialogs.
class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  virtual LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Bitmaps, fonts and brushes share one handle space, as SelectObject and DeleteObject take any.
using GdiObject = std::variant<Bitmap, Font, Brush>;

struct DesktopState {
  HandleTable<WindowSlot> windows;
  HandleTable<GdiObject> gdiObjects;
  HandleTable<DeviceContext> deviceContexts;
  HandleTable<Menu> menus;
  HandleTable<Drop> drops;
  // Running dialogs by their window handle (from the window table), and each control's
  // window handle with the dialog it belongs to.
  std::map<HWND, RunningDialog> dialogs;
  std::map<HWND, HWND> dialogControls;
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
};

DesktopState& state();
// Forgets every handle; done when a backend is installed.
void ResetState();

// Hands a message to the own window's target at once; 0 when hwnd is not an own window.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers every posted message that is waiting; returns false once WM_QUIT is next.
bool DeliverPosted();

template <typename T>
T* FindGdi(HGDIOBJ h) {
  GdiObject* object = state().gdiObjects.Find(h);
  return object ? std::get_if<T>(object) : nullptr;
}
HGDIOBJ AddGdi(GdiObject object);

// Posts WM_DROPFILES for files dropped on an own window, host paths turned into DOS paths, with
// the names of the drop that were not taken as files.
void PostDrop(HWND hwnd, const std::vector<std::string>& hostPaths, POINT point,
              std::vector<RefusedDropName> refused = {});

}  // namespace platform
