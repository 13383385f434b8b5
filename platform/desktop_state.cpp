/*
 * Holds the one set of tables behind the handles and passes messages, direct or posted, to the
 * target in a window's slot.
 */
#include "platform/desktop_state.h"

namespace platform {

DesktopState& state() {
  static DesktopState desktop;
  return desktop;
}

void ResetState() {
  state() = DesktopState{};
}

LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSlot* slot = state().windows.Find(hwnd);
  if (!slot || !slot->target) return 0;
  return slot->target->HandleMessage(hwnd, message, wParam, lParam);
}

bool DeliverPosted() {
  auto& queue = state().posted;
  while (!queue.empty()) {
    MSG msg = queue.front();
    // WM_QUIT stays at the front of the queue, so a repeated call returns false again.
    if (msg.message == WM_QUIT) return false;
    // Taken off before delivery, as the handler may itself change the queue.
    queue.pop_front();
    Deliver(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  }
  return true;
}

HGDIOBJ AddGdi(GdiObject object) {
  return state().gdiObjects.Add(std::move(object));
}

}  // namespace platform
