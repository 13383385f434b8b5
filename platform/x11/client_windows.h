// The desktop's top-level windows as the bar's logic enumerates them: window handles of the
// shared window table in stacking order from the top, with their visibility, title and iconic
// state, and hiding, showing and activating them.
//
// This version knows the bar's own windows only; other programs' windows are to be added here:
// give each managed client a slot in state().windows with its X id as hostId (target null),
// follow _NET_CLIENT_LIST_STACKING under a window manager and the root's mapped children
// without one, and answer the per-window calls for those slots.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace platform::x11 {

// The bar's own shown top-level windows with their X ids.
using OwnTopLevels = std::function<std::vector<std::pair<HWND, Window>>()>;

class ClientWindows {
 public:
  explicit ClientWindows(OwnTopLevels own) : own_(std::move(own)) {}

  // Every known top-level window, the topmost first.
  std::vector<HWND> StackingOrder() const;

  // Whether the handle is another program's window this table answers for.
  bool Knows(HWND hwnd) const;
  // The handle of another program's top-level window (its client window or its frame), or 0.
  HWND Find(Window xid) const;
  bool IsVisible(HWND hwnd) const;
  bool IsIconic(HWND hwnd) const;
  std::string Title(HWND hwnd) const;
  void Show(HWND hwnd, int cmdShow);
  void Activate(HWND hwnd);

 private:
  OwnTopLevels own_;
};

}  // namespace platform::x11
