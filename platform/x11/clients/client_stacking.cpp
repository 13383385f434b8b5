#include "platform/x11/clients/client_windows.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "platform/x11/clients/window_tree.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// Window manager frames hold the client window at most this deep below the root's child.
constexpr int kDeepestClient = 3;

}  // namespace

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
  std::vector<Window> bottomUp = ChildrenOf(RootXWindow());
  for (auto at = bottomUp.rbegin(); at != bottomUp.rend(); ++at) {
    if (auto found = own.find(*at); found != own.end()) {
      order.push_back(found->second);
      continue;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(XDisplay(), *at, &attributes) || attributes.override_redirect ||
        attributes.c_class == InputOnly || attributes.map_state != IsViewable) {
      continue;
    }
    // Searched for the client inside only the first time: afterwards a client without a
    // frame is known by itself.
    Window client = byXid_.contains(*at) ? *at : ClientIn(*at, kDeepestClient);
    if (HWND hwnd = Entry(client ? client : *at, own)) order.push_back(hwnd);
  }
}

std::vector<HWND> ClientWindows::StackingOrder() {
  Unlearn(nullptr);
  // An own window stands in the order as itself, or as the frame a window manager gave it.
  std::map<Window, HWND> own;
  for (const auto& [hwnd, xid] : own_()) {
    own[xid] = hwnd;
    if (Window top = TopLevelAncestor(xid)) own[top] = hwnd;
  }
  std::vector<HWND> order;
  if (ManagerRunning()) {
    if (auto list = GetLongProperty(RootXWindow(), XAtom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW)) {
      FromManagerList(*list, own, order);
      return order;
    }
  }
  FromRootChildren(own, order);
  return order;
}

}  // namespace platform::x11
