/*
 * Finds client windows by walking the X window tree from the server's answers: ClientIn tests a
 * window and descends through ChildrenOf, while IsPanelOrDesktop judges a window by its type
 * property alone.
 */
#include "platform/x11/clients/window_tree.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "platform/x11/clients/client_parking.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

std::vector<Window> ChildrenOf(Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> list;
  if (XQueryTree(XDisplay(), window, &root, &parent, &children, &count) && children) {
    list.assign(children, children + count);
  }
  if (children) XFree(children);
  return list;
}

// 0 when the query fails, and for the root, which has no parent.
Window ParentOf(Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(XDisplay(), window, &root, &parent, &children, &count)) return 0;
  if (children) XFree(children);
  return parent;
}

// Searches depth first, topmost child first, hence the reverse walk. Depth 1 tests the window and
// its children, depth 0 the window alone.
Window ClientIn(Window window, int depth) {
  if (WmStateOf(window)) return window;
  if (depth == 0) return 0;
  std::vector<Window> children = ChildrenOf(window);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (Window client = ClientIn(*child, depth - 1)) return client;
  }
  return 0;
}

// One matching type in the list is enough; without the property the answer is false.
bool IsPanelOrDesktop(Window window) {
  auto types = GetLongProperty(window, XAtom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
  if (!types) return false;
  return std::any_of(types->begin(), types->end(), [](long type) {
    return static_cast<Atom>(type) == XAtom("_NET_WM_WINDOW_TYPE_DOCK") ||
           static_cast<Atom>(type) == XAtom("_NET_WM_WINDOW_TYPE_DESKTOP");
  });
}

}  // namespace platform::x11
