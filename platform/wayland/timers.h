// Window timers for the Wayland loop: each falls due on the steady clock, and the loop waits
// no longer than the next one. A tick is delivered as WM_TIMER in whatever loop runs.
#pragma once

#include <chrono>
#include <map>
#include <utility>

#include "platform/types.h"

namespace platform::wayland {

class Timers {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the timer, or restarts it with the new period when it runs already.
  void Set(HWND hwnd, UINT id, UINT periodMs);
  // Starts the timer, or restarts it, to tick just after each turn of the wall clock's second.
  void SetOnSecond(HWND hwnd, UINT id);
  void Kill(HWND hwnd, UINT id);
  void KillAll(HWND hwnd);
  bool Any() const { return !timers_.empty(); }
  // Milliseconds until the next tick falls due (0 when one is due), -1 without timers.
  int MsUntilNext(Clock::time_point now) const;
  // Delivers WM_TIMER for every timer due; a timer that fell behind ticks once and starts its
  // period again from now.
  void DeliverDue(Clock::time_point now);

 private:
  struct Timer {
    Clock::duration period;
    Clock::time_point due;
    bool onSecond = false;
  };
  std::map<std::pair<HWND, UINT>, Timer> timers_;
};

}  // namespace platform::wayland
