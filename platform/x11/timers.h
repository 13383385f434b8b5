// Window timers on FLTK timeouts. A tick is delivered as WM_TIMER the moment it falls due, in
// whatever loop is running, so ticks keep arriving inside menus, message boxes and dialogs.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <utility>

#include "platform/types.h"

namespace platform::x11 {

// The wait from the wall-clock time now (seconds since the epoch) until pastTheTurn seconds after
// the next turn of its second.
double WaitForNextSecond(double now, double pastTheTurn);

class Timers {
 public:
  ~Timers();
  // Starts the timer, or restarts it with the new period when it runs already.
  void Set(HWND hwnd, UINT id, UINT periodMs);
  // Starts the timer, or restarts it, to tick just after each turn of the wall clock's second.
  void SetOnSecond(HWND hwnd, UINT id);
  void Kill(HWND hwnd, UINT id);
  void KillAll(HWND hwnd);
  bool Any() const { return !timers_.empty(); }

 private:
  struct Timer {
    HWND hwnd;
    UINT id;
    double period;  // 0 for a timer on the turn of the second
    time_t turn;    // the second such a timer waits for
    double due;     // and when on the wall clock its timeout is to come
  };
  void Start(HWND hwnd, UINT id, double period);
  static void AimAtNextSecond(Timer& timer, double now, double late);
  static void Wait(Timer& timer, double now, double wait, double late);
  static void Tick(void* data);

  std::map<std::pair<HWND, UINT>, std::unique_ptr<Timer>> timers_;
};

}  // namespace platform::x11
