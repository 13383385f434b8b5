#include "taskman/wayland_windows.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>

#include "platform/desktop_state.h"
#include "platform/wayland/foreign_toplevels.h"
#include "platform/wayland/sway_desktops.h"
#include "platform/wayland/wayland_desktop.h"
#include "taskman/xwayland_process.h"

namespace tasklist {

namespace {

using platform::wayland::Desktop;

// A window of the list's own that only takes messages: the timer that ends a wait ticks there.
class WaitTarget : public platform::MessageTarget {
 public:
  WaitTarget() : hwnd_(platform::state().windows.Add(platform::WindowSlot{this, 0, 0})) {}
  ~WaitTarget() override {
    if (!hwnd_) return;
    Desktop().KillTimer(hwnd_, kTimer);
    platform::state().windows.Remove(hwnd_);
  }
  WaitTarget(const WaitTarget&) = delete;
  WaitTarget& operator=(const WaitTarget&) = delete;

  bool Started(int ms) {
    if (hwnd_) Desktop().SetTimer(hwnd_, kTimer, static_cast<UINT>(std::max(1, ms)));
    return hwnd_ != 0;
  }
  LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }

 private:
  static constexpr UINT kTimer = 1;
  HWND hwnd_;
};

}  // namespace

std::vector<ListedWindow> ListOtherWindows() {
  const platform::wayland::ToplevelList& list = Desktop().toplevels().list();
  std::vector<ListedWindow> windows;
  for (HWND hwnd : list.Order()) windows.push_back({hwnd, list.Title(hwnd), list.Iconic(hwnd)});
  // The list has seen few activations of its own yet: sway's tree tells the order of the focus
  // from before it started. Windows sway does not hold go last.
  if (platform::wayland::SwayDesktops* sway = Desktop().Sway()) {
    std::map<HWND, int> recency;
    for (const ListedWindow& window : windows) {
      const wm_ipc::I3Window* leaf = sway->LeafOf(window.hwnd);
      recency[window.hwnd] = leaf ? leaf->recency : INT32_MAX;
    }
    std::stable_sort(windows.begin(), windows.end(),
                     [&](const ListedWindow& a, const ListedWindow& b) {
                       return recency[a.hwnd] < recency[b.hwnd];
                     });
  }
  return windows;
}

void BringForward(HWND hwnd) {
  if (!StillListed(hwnd)) return;
  // The window's leaf is looked up once, before the switch: the window that was active
  // before is active to the list until the compositor tells otherwise, and a lookup after the
  // switch could take that one for the chosen window.
  bool focused = false;
  platform::wayland::SwayDesktops* sway = Desktop().Sway();
  if (const wm_ipc::I3Window* found = sway ? sway->LeafOf(hwnd) : nullptr) {
    wm_ipc::I3Window leaf = *found;
    wm_ipc::I3Screens& screens = sway->screens();
    long desktop = screens.DesktopOf(&leaf);
    if (desktop >= 0 && desktop != screens.Current()) screens.SwitchTo(static_cast<int>(desktop));
    focused = screens.Focus(leaf);
  }
  if (!focused) Desktop().SetActiveWindow(hwnd);
  if (Desktop().IsIconic(hwnd)) Desktop().ShowWindow(hwnd, SW_RESTORE);
}

bool StillListed(HWND hwnd) {
  return Desktop().toplevels().list().Knows(hwnd);
}

void AskToClose(HWND hwnd) {
  Desktop().toplevels().Close(hwnd);
}

pid_t ProcessOf(HWND hwnd) {
  platform::wayland::SwayDesktops* sway = Desktop().Sway();
  const wm_ipc::I3Window* leaf = sway ? sway->LeafOf(hwnd) : nullptr;
  if (!leaf) return 0;
  if (leaf->xWindow) return XServerKnownProcessOf(leaf->xWindow);
  return leaf->pid > 1 && leaf->pid <= INT32_MAX ? static_cast<pid_t>(leaf->pid) : 0;
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(seconds));
  WaitTarget wake;
  while (!done()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !wake.Started(static_cast<int>(left.count()))) return false;
    if (!Desktop().WaitForEvents()) return done();
  }
  return true;
}

void Settle() {
  Desktop().Settle();
}

}  // namespace tasklist
