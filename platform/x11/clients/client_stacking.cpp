#include "platform/x11/clients/client_windows.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "platform/x11/clients/event_subjects.h"
#include "platform/x11/clients/window_titles.h"
#include "platform/x11/clients/window_tree.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// The handles a walk resolves at a time: the logic looks at the 31 topmost windows at most.
constexpr std::size_t kWalkStep = 32;

}  // namespace

HWND ClientWindows::Entry(Window xid, const std::map<Window, HWND>& own) {
  if (auto found = own.find(xid); found != own.end()) return found->second;
  if (auto found = byXid_.find(xid); found != byXid_.end()) return found->second;
  if (fl_find(xid)) return 0;  // the program's own dialogs and menus
  return Register(xid);
}

HWND ClientWindows::RootEntry(Window child, const std::map<Window, HWND>& own) {
  if (auto found = own.find(child); found != own.end()) return found->second;
  const WindowFacts* known = rootChildren_.Known(child);
  if (!known || known->overrideRedirect || known->inputOnly || !known->viewable) return 0;
  // Searched for the client inside only the first time: afterwards a client without a frame is
  // known by itself.
  Window client = byXid_.contains(child) ? child : ClientIn(child, kDeepestClient);
  return Entry(client ? client : child, own);
}

void ClientWindows::LearnTitles(const std::vector<HWND>& order) {
  std::vector<Client*> untitled;
  std::vector<Window> windows;
  for (HWND hwnd : order) {
    Client* client = Lookup(hwnd);
    if (!client || client->title) continue;
    untitled.push_back(client);
    windows.push_back(client->xid);
  }
  if (windows.empty()) return;
  std::vector<std::string> titles = WindowTitles(windows);
  for (std::size_t i = 0; i < untitled.size(); ++i) untitled[i]->title = std::move(titles[i]);
}

Window ClientWindows::TopLevelOf(Window window) const {
  // A child of the root, as the listing knows, is its own top-level window.
  if (rootChildren_.Knows(window)) return window;
  if (auto known = topLevels_.find(window); known != topLevels_.end()) return known->second;
  Window top = TopLevelAncestor(window);
  // Kept only for the windows whose own events the bar hears: the program's and the clients'.
  if (top && (byXid_.contains(window) || fl_find(window))) topLevels_[window] = top;
  return top;
}

StackingWalk ClientWindows::BeginWalk() {
  // Every change of a WM_STATE (a window manager's, or a program's own without one) comes as a
  // PropertyNotify about the window, which makes the bar forget what it knew of it: the states
  // known still hold. Without a window manager the root's children's facts are kept from their
  // events, and the clients keep nothing of an enumeration.
  bool manager = ManagerRunning();
  if (manager) Unlearn(nullptr, false);
  StackingWalk walk;
  // An own window stands in the order as itself, or as the frame a window manager gave it.
  for (const auto& [hwnd, xid] : own_()) {
    walk.own[xid] = hwnd;
    if (Window top = TopLevelOf(xid); top != xid) walk.own[top] = hwnd;
  }
  if (manager) {
    // A change read from the connection and not handled yet counts too.
    Atom stacking = XAtom("_NET_CLIENT_LIST_STACKING");
    if (!managerStacking_ || PropertyChangeWaits(RootXWindow(), stacking)) {
      managerStacking_ = GetLongProperty(RootXWindow(), stacking, XA_WINDOW);
    }
    if (const auto& list = *managerStacking_) {
      walk.topDown.assign(list->rbegin(), list->rend());
      walk.managed = true;
      return walk;
    }
  }
  rootChildren_.Refresh();
  walk.topDown = rootChildren_.TopDown();
  return walk;
}

bool ClientWindows::WalkOn(StackingWalk& walk, std::vector<HWND>& order) {
  std::size_t first = order.size();
  while (walk.next < walk.topDown.size() && order.size() - first < kWalkStep) {
    Window candidate = walk.topDown[walk.next++];
    HWND hwnd = walk.managed ? Entry(candidate, walk.own) : RootEntry(candidate, walk.own);
    if (hwnd) order.push_back(hwnd);
  }
  LearnTitles(std::vector<HWND>(order.begin() + static_cast<std::ptrdiff_t>(first), order.end()));
  return order.size() > first;
}

std::vector<HWND> ClientWindows::StackingOrder() {
  StackingWalk walk = BeginWalk();
  std::vector<HWND> order;
  while (WalkOn(walk, order)) {
  }
  return order;
}

}  // namespace platform::x11
