// Desktops of the simulated desktop's own, as a window manager keeps them: a current desktop, a
// count, and each window's desktop (SimWindow::desktop). A window stands on the screen when it
// is visible and on the current desktop or on every one. Every request is recorded and done at
// once, and the window that follows the desktops hears of each change.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/own_desktops.h"

namespace platform::sim {

class SimDesktop;

class SimDesktops : public OwnDesktops {
 public:
  SimDesktops(SimDesktop& desktop, int count)
      : count(count), countAtStart(count), desktop_(desktop) {}

  // ---- State and records.
  int current = 0;
  int count;
  int countAtStart;
  std::vector<int> countAsks;  // every AskForCount, and each AskForAtLeast that adds desktops
  std::vector<int> switches;
  std::vector<std::pair<HWND, int>> moves;
  // While set, switches are recorded and not made, as a manager that ignores them.
  bool refuseSwitches = false;
  // While set, Current() answers it while the windows still stand as on current: a switch
  // asked for that the desktop has not carried out yet.
  std::optional<int> answeredCurrent;

  // A switch made elsewhere (a pager, a key binding).
  void SwitchElsewhere(int desktop);
  // Moves a window as its program or a pager would.
  void Place(HWND hwnd, long desktop);
  // Whether the window is on the desktop shown now.
  bool OnCurrent(HWND hwnd);

  // ---- OwnDesktops.
  int Current() override { return answeredCurrent.value_or(current); }
  int CountAtStart() override { return countAtStart; }
  void AskForCount(int asked) override;
  void AskForAtLeast(int asked) override;
  void SwitchTo(int desktop) override;
  long DesktopOf(HWND hwnd) override;
  void MoveTo(HWND hwnd, int desktop) override;

 private:
  void Changed();

  SimDesktop& desktop_;
};

}  // namespace platform::sim
