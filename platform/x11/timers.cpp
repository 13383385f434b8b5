#include "platform/x11/timers.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/desktop_state.h"

namespace platform::x11 {

namespace {
// The shortest period the desktop's timers run at.
constexpr UINT kShortestMs = 10;
double WallClockNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// How far past the turn a tick on it comes: the clock the bar reads its time from (time(),
// which follows the kernel's coarse clock) turns up to one resolution of it late.
double PastTheTurn() {
  static const double past = [] {
    timespec resolution{0, 0};
    clock_getres(CLOCK_REALTIME_COARSE, &resolution);
    double coarse = static_cast<double>(resolution.tv_nsec) / 1e9;
    return std::clamp(coarse, 0.0, 0.02) + 0.001;
  }();
  return past;
}
}  // namespace

double WaitForNextSecond(double now, double pastTheTurn) {
  double intoTheSecond = now - std::floor(now);
  return std::clamp(1.0 - intoTheSecond, 0.0, 1.0) + pastTheTurn;
}

Timers::~Timers() {
  for (auto& [key, timer] : timers_) Fl::remove_timeout(Tick, timer.get());
}

void Timers::Set(HWND hwnd, UINT id, UINT periodMs) {
  Start(hwnd, id, std::max(periodMs, kShortestMs) / 1000.0);
}

void Timers::SetOnSecond(HWND hwnd, UINT id) {
  Start(hwnd, id, 0.0);
}

void Timers::Start(HWND hwnd, UINT id, double period) {
  Kill(hwnd, id);
  auto timer = std::make_unique<Timer>(Timer{hwnd, id, period, 0, 0.0});
  if (period > 0) {
    Fl::add_timeout(period, Tick, timer.get());
  } else {
    AimAtNextSecond(*timer, WallClockNow(), 0.0);
  }
  timers_[{hwnd, id}] = std::move(timer);
}

// Measured from the wall clock each time, so a late tick, or a clock set anew, does not carry
// over to the next. A timeout added while one runs comes as much earlier as that one came late
// (FLTK keeps repeated timeouts to their rhythm): late, the lateness is added back.
void Timers::AimAtNextSecond(Timer& timer, double now, double late) {
  timer.turn = static_cast<time_t>(std::floor(now)) + 1;
  Wait(timer, now, WaitForNextSecond(now, PastTheTurn()), late);
}

void Timers::Wait(Timer& timer, double now, double wait, double late) {
  timer.due = now + wait;
  Fl::add_timeout(wait + late, Tick, &timer);
}

void Timers::Kill(HWND hwnd, UINT id) {
  auto found = timers_.find({hwnd, id});
  if (found == timers_.end()) return;
  Fl::remove_timeout(Tick, found->second.get());
  timers_.erase(found);
}

void Timers::KillAll(HWND hwnd) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->first.first == hwnd) {
      Fl::remove_timeout(Tick, it->second.get());
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
}

void Timers::Tick(void* data) {
  Timer& timer = *static_cast<Timer*>(data);
  if (timer.period > 0) {
    Fl::repeat_timeout(timer.period, Tick, data);
  } else {
    double now = WallClockNow();
    double late = std::max(0.0, now - timer.due);
    if (std::time(nullptr) < timer.turn) {
      // The clock read for the time has not turned yet: it follows a little behind.
      Wait(timer, now, PastTheTurn(), late);
      return;
    }
    AimAtNextSecond(timer, now, late);
  }
  // The handler may kill this timer; nothing of it is touched after the delivery.
  HWND hwnd = timer.hwnd;
  UINT id = timer.id;
  Deliver(hwnd, WM_TIMER, id, 0);
}

}  // namespace platform::x11
