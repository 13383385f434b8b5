#include "platform/x11/timers.h"

#include <FL/Fl.H>

#include <algorithm>

#include "platform/desktop_state.h"

namespace platform::x11 {

namespace {
// The shortest period the desktop's timers run at.
constexpr UINT kShortestMs = 10;
}  // namespace

Timers::~Timers() {
  for (auto& [key, timer] : timers_) Fl::remove_timeout(Tick, timer.get());
}

void Timers::Set(HWND hwnd, UINT id, UINT periodMs) {
  Kill(hwnd, id);
  double period = std::max(periodMs, kShortestMs) / 1000.0;
  auto timer = std::make_unique<Timer>(Timer{hwnd, id, period});
  Fl::add_timeout(period, Tick, timer.get());
  timers_[{hwnd, id}] = std::move(timer);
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
  const Timer& timer = *static_cast<Timer*>(data);
  Fl::repeat_timeout(timer.period, Tick, data);
  // The handler may kill this timer; nothing of it is touched after the delivery.
  HWND hwnd = timer.hwnd;
  UINT id = timer.id;
  Deliver(hwnd, WM_TIMER, id, 0);
}

}  // namespace platform::x11
