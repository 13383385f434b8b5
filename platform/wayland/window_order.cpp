// The top-level windows as the bar's logic enumerates them on Wayland: the bar's own surfaces
// (the topmost ones above every window, the others below) around other programs' windows from
// the foreign toplevel list; activating them; and the screens the bar makes of them.

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/layout/dialog_mark.h"
#include "platform/wayland/bar_surface.h"
#include "platform/wayland/foreign_toplevels.h"
#include "platform/wayland/sway_desktops.h"
#include "platform/wayland/wayland_desktop.h"

namespace platform::wayland {

std::vector<HWND> WaylandDesktop::WindowOrder() const {
  std::vector<HWND> order;
  for (const auto& [hwnd, bar] : own_) {
    if (bar->Topmost()) order.push_back(hwnd);
  }
  const std::vector<HWND>& others = toplevels_->list().Order();
  order.insert(order.end(), others.begin(), others.end());
  for (const auto& [hwnd, bar] : own_) {
    if (!bar->Topmost()) order.push_back(hwnd);
  }
  return order;
}

HWND WaylandDesktop::TopWindow() {
  std::vector<HWND> order = WindowOrder();
  return order.empty() ? 0 : order.front();
}

// One step of a walk from TopWindow. Another program's window is found by its place in the
// list's order, so that a walk through many windows does not make the whole order at each step.
HWND WaylandDesktop::NextWindow(HWND hwnd) {
  const ToplevelList& list = toplevels_->list();
  if (std::optional<std::size_t> at = list.PlaceInOrder(hwnd)) {
    if (*at + 1 < list.Order().size()) return list.Order()[*at + 1];
    for (const auto& [own, bar] : own_) {
      if (!bar->Topmost()) return own;  // the first own surface below the others' windows
    }
    return 0;
  }
  std::vector<HWND> order = WindowOrder();
  auto at = std::find(order.begin(), order.end(), hwnd);
  return at == order.end() || std::next(at) == order.end() ? 0 : *std::next(at);
}

bool WaylandDesktop::IsWindowVisible(HWND hwnd) {
  if (BarSurface* bar = Own(hwnd)) return bar->Visible();
  return toplevels_->list().Visible(hwnd);
}

bool WaylandDesktop::IsIconic(HWND hwnd) {
  if (Own(hwnd)) return false;  // a layer surface is never minimized
  return toplevels_->list().Iconic(hwnd);
}

std::string WaylandDesktop::WindowText(HWND hwnd) {
  if (BarSurface* bar = Own(hwnd)) return bar->Title();
  return toplevels_->list().Title(hwnd);
}

HWND WaylandDesktop::SetActiveWindow(HWND hwnd) {
  // The compositor decides where the keyboard goes; it is asked for other programs' windows.
  HWND before = ActiveWindow();
  // The window the compositor reports active needs no request (a click on the bar hands the
  // activation back to it before and after, which under sway would cost a command each).
  if (hwnd == before || !toplevels_->list().Knows(hwnd)) return before;
  // Through sway's IPC where it holds the screens, in order with the switch asked for there.
  if (!(sway_ && !sway_->Failed() && sway_->Activate(hwnd))) toplevels_->Activate(hwnd);
  return before;
}

HWND WaylandDesktop::ActiveWindow() {
  return toplevels_->list().Active();
}

OwnDesktops* WaylandDesktop::Desktops() {
  if (!swayAsked_) {
    swayAsked_ = true;
    sway_ = SwayDesktops::Connect(*toplevels_, [this] { PostDesktopChange(follower_); });
  }
  if (sway_ && sway_->Failed()) {
    swayBefore_ = std::move(sway_);
    toldScreens_ = false;  // the screens are the bar's from now on: said again
  }
  if (sway_) return sway_.get();
  // Said the first time it is asked (at start), not at every question.
  if (!toldScreens_) {
    toldScreens_ = true;
    std::fputs(toplevels_->Offered()
                   ? "pellago: the compositor offers the bar no workspaces: its screens "
                     "minimize and restore windows\n"
                   : "pellago: the compositor does not list other programs' windows: the "
                     "screens and window lists hold none\n",
               stderr);
  }
  return nullptr;
}

SwayDesktops* WaylandDesktop::Sway() {
  return Desktops() == sway_.get() ? sway_.get() : nullptr;
}

OwnDesktops* WaylandDesktop::DesktopsBefore() {
  return swayBefore_.get();
}

std::string WaylandDesktop::DescribeWindows() {
  std::string windows = "[";
  for (HWND hwnd : WindowOrder()) {
    if (windows.size() > 1) windows += ", ";
    windows += "{\"handle\": " + std::to_string(hwnd) +
               ", \"own\": " + (Own(hwnd) ? "true" : "false") +
               ", \"title\": " + layout::JsonText(WindowText(hwnd)) +
               ", \"visible\": " + (IsWindowVisible(hwnd) ? "true" : "false") +
               ", \"iconic\": " + (IsIconic(hwnd) ? "true" : "false") + "}";
  }
  return windows + "], \"active\": " + std::to_string(ActiveWindow());
}

}  // namespace platform::wayland
