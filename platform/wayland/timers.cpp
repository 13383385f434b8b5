#include "platform/wayland/timers.h"

#include <algorithm>
#include <vector>

#include "platform/desktop_state.h"

namespace platform::wayland {

namespace {
// The shortest period the desktop's timers run at.
constexpr UINT kShortestMs = 10;
// How far past the turn of the second a tick on it comes: time() follows the kernel's coarse
// clock, which turns a little late.
constexpr auto kPastTheTurn = std::chrono::milliseconds(5);

// The steady time just past the next turn of the wall clock's second.
Timers::Clock::time_point NextTurn(Timers::Clock::time_point now) {
  auto wall = std::chrono::system_clock::now().time_since_epoch();
  auto intoTheSecond = wall - std::chrono::floor<std::chrono::seconds>(wall);
  return now + (std::chrono::seconds(1) - intoTheSecond) + kPastTheTurn;
}
}  // namespace

void Timers::SetOnSecond(HWND hwnd, UINT id) {
  Clock::time_point now = Clock::now();
  timers_[{hwnd, id}] = Timer{std::chrono::seconds(1), NextTurn(now), true};
}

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
    // Aimed anew from the wall clock each time, so that it stays on the turn of the second.
    if (timer.onSecond) timer.due = NextTurn(now);
    due.push_back(key);
  }
  // A handler may kill or set timers; each tick is delivered only while its timer is there.
  for (const auto& [hwnd, id] : due) {
    if (timers_.count({hwnd, id})) Deliver(hwnd, WM_TIMER, id, 0);
  }
}

}  // namespace platform::wayland
