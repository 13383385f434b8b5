#include "platform/x11/clients/client_windows.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "platform/x11/clients/event_subjects.h"
#include "platform/x11/clients/window_titles.h"
#include "platform/x11/clients/window_tree.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

HWND ClientWindows::Entry(Window xid, const std::map<Window, HWND>& own) {
  if (auto found = own.find(xid); found != own.end()) return found->second;
  if (auto found = byXid_.find(xid); found != byXid_.end()) return found->second;
  if (fl_find(xid)) return 0;  // the program's own dialogs and menus
  return Register(xid);
}

void ClientWindows::FromManagerList(const std::vector<long>& bottomUp,
                                    const std::map<Window, HWND>& own, std::vector<HWND>& order) {
  for (auto at = bottomUp.rbegin(); at != bottomUp.rend(); ++at) {
    if (HWND hwnd = Entry(static_cast<Window>(*at), own)) order.push_back(hwnd);
  }
}

void ClientWindows::FromRootChildren(const std::map<Window, HWND>& own, std::vector<HWND>& order) {
  // A press walks the order more than once (the window to activate, then the screen's list)
  // with nothing changed in between.
  rootChildren_.Refresh();
  if (rootOrder_ && rootOrder_->changes == rootChildren_.Changes() && rootOrder_->own == own) {
    order = rootOrder_->order;
    return;
  }
  ListRootChildren(own, order);
  rootOrder_ = RootOrder{rootChildren_.Changes(), own, order};
}

void ClientWindows::ListRootChildren(const std::map<Window, HWND>& own, std::vector<HWND>& order) {
  std::vector<std::pair<Window, WindowFacts>> bottomUp = rootChildren_.ListingAsKnown();
  for (auto at = bottomUp.rbegin(); at != bottomUp.rend(); ++at) {
    const auto& [child, known] = *at;
    if (auto found = own.find(child); found != own.end()) {
      order.push_back(found->second);
      continue;
    }
    if (!known.exists || known.overrideRedirect || known.inputOnly || !known.viewable) continue;
    // Searched for the client inside only the first time: afterwards a client without a
    // frame is known by itself.
    Window client = byXid_.contains(child) ? child : ClientIn(child, kDeepestClient);
    if (HWND hwnd = Entry(client ? client : child, own)) order.push_back(hwnd);
  }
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

std::vector<HWND> ClientWindows::StackingOrder() {
  // Every change of a WM_STATE (a window manager's, or a program's own without one) comes as a
  // PropertyNotify about the window, which makes the bar forget what it knew of it: the states
  // known still hold. Without a window manager the root's children's facts are kept from their
  // events, and the clients keep nothing of an enumeration.
  bool manager = ManagerRunning();
  if (manager) Unlearn(nullptr, false);
  // An own window stands in the order as itself, or as the frame a window manager gave it.
  std::map<Window, HWND> own;
  for (const auto& [hwnd, xid] : own_()) {
    own[xid] = hwnd;
    if (Window top = TopLevelOf(xid); top != xid) own[top] = hwnd;
  }
  std::vector<HWND> order;
  std::optional<std::vector<long>> list;
  if (manager) {
    // A change read from the connection and not handled yet counts too.
    Atom stacking = XAtom("_NET_CLIENT_LIST_STACKING");
    if (!managerStacking_ || PropertyChangeWaits(RootXWindow(), stacking)) {
      managerStacking_ = GetLongProperty(RootXWindow(), stacking, XA_WINDOW);
    }
    list = *managerStacking_;
  }
  if (list) {
    FromManagerList(*list, own, order);
  } else {
    FromRootChildren(own, order);
  }
  LearnTitles(order);
  return order;
}

}  // namespace platform::x11
