/*
 * Keeps the desktop numbers and carries out requests on them at once, with the windows themselves
 * held by SimDesktop. Requests are recorded first, and changes end in Changed, which posts the
 * news to the following window.
 */
#include "platform/sim/sim_desktops.h"

#include "platform/sim/sim_desktop.h"

namespace platform::sim {

void SimDesktops::Changed() {
  PostDesktopChange(desktop_.DesktopFollower());
}

void SimDesktops::SwitchElsewhere(int desktop) {
  current = desktop;
  Changed();
}

void SimDesktops::Place(HWND hwnd, long desktop) {
  if (SimWindow* window = desktop_.Window(hwnd)) window->desktop = desktop;
  Changed();
}

bool SimDesktops::OnCurrent(HWND hwnd) {
  const SimWindow* window = desktop_.Window(hwnd);
  // Own windows count as present on whichever desktop is current.
  return window && (window->own || window->desktop == current || window->desktop == kEveryDesktop);
}

void SimDesktops::AskForCount(int asked) {
  countAsks.push_back(asked);
  // Zero or less is recorded but leaves the count alone.
  if (asked > 0) count = asked;
  Changed();
}

void SimDesktops::AskForAtLeast(int asked) {
  if (asked > count) AskForCount(asked);
}

void SimDesktops::SwitchTo(int desktop) {
  switches.push_back(desktop);
  // A desktop out of range is recorded and announced, but the current one stays.
  if (desktop < 0 || desktop >= count) return Changed();
  // Current() answers the switch at once, as the interface promises, made or not.
  if (refuseSwitches) {
    answeredCurrent = desktop;
  } else {
    current = desktop;
  }
  Changed();
}

long SimDesktops::DesktopOf(HWND hwnd) {
  const SimWindow* window = desktop_.Window(hwnd);
  if (!window || window->own || !window->visible) return kNoDesktop;
  return window->desktop;
}

void SimDesktops::MoveTo(HWND hwnd, int desktop) {
  moves.emplace_back(hwnd, desktop);
  Place(hwnd, desktop);
}

}  // namespace platform::sim
