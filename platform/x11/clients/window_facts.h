// What a listing of the root's children asks the server about each of them, asked of all the
// windows at once: every request goes out before the first reply is read, so the answers cost
// one round trip however many windows there are.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

struct WindowFacts {
  bool exists = false;  // false when the window was gone; nothing else is then known
  bool viewable = false;
  bool overrideRedirect = false;
  bool inputOnly = false;
  // The client area on its parent, inside the border.
  int x = 0, y = 0, width = 0, height = 0;
};

// The facts of each window, in the order given.
std::vector<WindowFacts> FactsOf(const std::vector<Window>& windows);

}  // namespace platform::x11
