// Keeping the topmost windows on top where no window manager does it: whenever another
// program's window is mapped or restacked, the desktop restacks its own windows above it.
// Under a window manager _NET_WM_STATE_ABOVE does this, and this class does nothing.
#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace platform::x11 {

class StayOnTop {
 public:
  explicit StayOnTop(std::function<void()> restack);
  ~StayOnTop();
  StayOnTop(const StayOnTop&) = delete;
  StayOnTop& operator=(const StayOnTop&) = delete;

 private:
  bool HandleEvent(const XEvent& event);
  bool ManagerRunning();
  static void RestackNow(void* self);

  std::function<void()> restack_;
  int handler_ = 0;
  int manager_ = -1;  // whether a window manager runs: -1 not known
};

}  // namespace platform::x11
