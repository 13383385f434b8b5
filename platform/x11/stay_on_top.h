// Keeping the topmost windows on top where no window manager does it: whenever another
// program's window is mapped or restacked above them, the desktop restacks its own windows
// above it. A window that itself keeps on top (it answers each restack by restacking above the
// bar again) is left above after a few answers, so that the two never fight. Under a window
// manager _NET_WM_STATE_ABOVE does this, and this class does nothing.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/x11/clients/window_facts.h"

namespace platform::x11 {

// What keeping on top decides from the other programs' windows found above the topmost ones,
// apart from X.
class CoverWatch {
 public:
  // A window found above the bar again this many times in a row, each within kAnswerSeconds of
  // the bar's restack, keeps itself on top.
  static constexpr int kAnswersOfAKeeper = 3;
  static constexpr double kAnswerSeconds = 1.0;

  // coverers: the windows above the topmost ones, bottom first; now: seconds on a steady clock.
  // Nothing (no restack) when none is there or all of them keep themselves on top; None to
  // raise the topmost windows to the very top; otherwise the window to put them directly
  // above, below the windows that keep themselves on top.
  std::optional<Window> Decide(const std::vector<Window>& coverers, double now);
  // A window unmapped or destroyed is no longer known to keep on top.
  void Forget(Window window);

 private:
  std::set<Window> keepers_;
  std::map<Window, int> answers_;  // the windows above the bar at its last restack
  std::optional<double> lastRestack_;
};

// Stacks each window directly above the one before it, the first directly above sibling (at
// the top for None), so that the last ends highest.
void StackInOrder(const std::vector<Window>& windows, Window sibling);

class StayOnTop {
 public:
  using RootChildren = std::function<std::vector<std::pair<Window, WindowFacts>>()>;
  // ownTopmost: the desktop's shown topmost windows. restack(sibling): puts them and the
  // desktop's modal windows back on top, directly above sibling, or at the top for None.
  // rootChildren: the root's children bottom-up with their facts, as the desktop keeps them.
  StayOnTop(std::function<std::vector<Window>()> ownTopmost,
            std::function<void(Window sibling)> restack, RootChildren rootChildren);
  ~StayOnTop();
  StayOnTop(const StayOnTop&) = delete;
  StayOnTop& operator=(const StayOnTop&) = delete;

 private:
  bool HandleEvent(const XEvent& event);
  bool ManagerRunning();
  static void RestackNow(void* self);
  // The other programs' mapped windows stacked above the lowest of own, bottom first.
  std::vector<Window> Coverers(const std::vector<Window>& own);

  std::function<std::vector<Window>()> ownTopmost_;
  std::function<void(Window)> restack_;
  RootChildren rootChildren_;
  CoverWatch covers_;
  int handler_ = 0;
  int manager_ = -1;  // whether a window manager runs: -1 not known
};

}  // namespace platform::x11
