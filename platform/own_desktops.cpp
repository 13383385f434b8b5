/*
 * Passes questions about desktops on to the backend and merges change notices.
 */
#include "platform/own_desktops.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/desktop_state.h"

namespace platform {

OwnDesktops* DesktopsOfDesktop() {
  return backend().Desktops();
}

OwnDesktops* DesktopsBefore() {
  return backend().DesktopsBefore();
}

void FollowDesktops(HWND hwnd) {
  backend().FollowDesktops(hwnd);
}

void PostDesktopChange(HWND hwnd) {
  if (!hwnd) return;
  // Three changes before the window reads its queue leave one message; once that is taken out, the
  // next change posts again.
  const auto& posted = state().posted;
  bool waiting = std::any_of(posted.begin(), posted.end(), [hwnd](const MSG& msg) {
    return msg.hwnd == hwnd && msg.message == WM_DESKTOPCHANGE;
  });
  if (!waiting) PostMessage(hwnd, WM_DESKTOPCHANGE, 0, 0);
}

}  // namespace platform
