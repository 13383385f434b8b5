// Window timers on FLTK timeouts. A tick is delivered as WM_TIMER the moment it falls due, in
// whatever loop is running, so ticks keep arriving inside menus, message boxes and dialogs.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/types.h"

namespace platform::x11 {

class Timers {
 public:
  ~Timers();
  // Starts the timer, or restarts it with the new period when it runs already.
  void Set(HWND hwnd, UINT id, UINT periodMs);
  void Kill(HWND hwnd, UINT id);
  void KillAll(HWND hwnd);
  bool Any() const { return !timers_.empty(); }

 private:
  struct Timer {
    HWND hwnd;
    UINT id;
    double period;
  };
  static void Tick(void* data);

  std::map<std::pair<HWND, UINT>, std::unique_ptr<Timer>> timers_;
};

}  // namespace platform::x11
