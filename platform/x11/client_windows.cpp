#include "platform/x11/client_windows.h"

#include <map>

#include "platform/x11/x_display.h"
#include "platform/x11/x_errors.h"

namespace platform::x11 {

std::vector<HWND> ClientWindows::StackingOrder() const {
  // An own window stands in the stacking order as itself or as its window manager's frame.
  std::map<Window, HWND> byTopLevel;
  for (const auto& [hwnd, xid] : own_()) {
    if (Window top = TopLevelAncestor(xid)) byTopLevel[top] = hwnd;
  }
  std::vector<HWND> order;
  XErrorTrap trap;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(XDisplay(), RootXWindow(), &root, &parent, &children, &count)) return order;
  for (unsigned int i = count; i-- > 0;) {  // the server lists them from the bottom
    auto found = byTopLevel.find(children[i]);
    if (found != byTopLevel.end()) order.push_back(found->second);
  }
  if (children) XFree(children);
  return order;
}

bool ClientWindows::Knows(HWND) const {
  return false;
}

HWND ClientWindows::Find(Window) const {
  return 0;
}

bool ClientWindows::IsVisible(HWND) const {
  return false;
}

bool ClientWindows::IsIconic(HWND) const {
  return false;
}

std::string ClientWindows::Title(HWND) const {
  return std::string();
}

void ClientWindows::Show(HWND, int) {}

void ClientWindows::Activate(HWND) {}

}  // namespace platform::x11
