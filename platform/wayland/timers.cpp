#include "platform/wayland/timers.h"

#include <algorithm>
#include <vector>

#include "platform/desktop_state.h"

namespace platform::wayland {

namespace {
// The shortest period the desktop's timers run at.
constexpr UINT kShortestMs = 10;
}  // namespace

void Timers::Set(HWND hwnd, UINT id, UINT periodMs) {
  auto period = std::chrono::milliseconds(std::max(periodMs, kShortestMs));
  timers_[{hwnd, id}] = Timer{period, Clock::now() + period};
}

void Timers::Kill(HWND hwnd, UINT id) {
  timers_.erase({hwnd, id});
}

void Timers::KillAll(HWND hwnd) {
  std::erase_if(timers_, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
}

int Timers::MsUntilNext(Clock::time_point now) const {
  if (timers_.empty()) return -1;
  auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
                return a.second.due < b.second.due;
              })->second.due;
  if (next <= now) return 0;
  // Rounded up, so that the wait never ends just before the tick.
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
  return static_cast<int>(std::min<long long>(wait, 24 * 3600 * 1000));
}

void Timers::DeliverDue(Clock::time_point now) {
  std::vector<std::pair<HWND, UINT>> due;
  for (auto& [key, timer] : timers_) {
    if (timer.due > now) continue;
    timer.due += timer.period;
    if (timer.due <= now) timer.due = now + timer.period;
    due.push_back(key);
  }
  // A handler may kill or set timers; each tick is delivered only while its timer is there.
  for (const auto& [hwnd, id] : due) {
    if (timers_.count({hwnd, id})) Deliver(hwnd, WM_TIMER, id, 0);
  }
}

}  // namespace platform::wayland
