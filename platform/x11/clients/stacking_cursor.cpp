/*
 * Walks the window stack from the top down, reading more of the order from the clients only when a
 * step runs past what is known.
 */
#include "platform/x11/clients/stacking_cursor.h"

#include <algorithm>

#include "platform/desktop_state.h"

namespace platform::x11 {

HWND StackingCursor::Top() {
  End();
  walk_ = clients_.BeginWalk();
  clients_.WalkOn(*walk_, order_);
  return order_.empty() ? 0 : order_.front();
}

HWND StackingCursor::Next(HWND hwnd) {
  // A walk down the order asks for the window after the one it was given last.
  std::size_t at = at_ < order_.size() && order_[at_] == hwnd
                       ? at_
                       : static_cast<std::size_t>(std::find(order_.begin(), order_.end(), hwnd) -
                                                  order_.begin());
  if (at == order_.size()) return 0;
  for (std::size_t next = at + 1;; ++next) {
    // WalkOn must append at least one window when it returns true, since order_[next] is read
    // right after.
    if (next == order_.size() && (!walk_ || !clients_.WalkOn(*walk_, order_))) return 0;
    if (state().windows.Find(order_[next])) {
      at_ = next;
      return order_[next];
    }
  }
}

void StackingCursor::End() {
  order_.clear();
  at_ = 0;
  walk_.reset();
}

}  // namespace platform::x11
