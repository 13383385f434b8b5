// Questions about the X window tree that finding other programs' top-level windows asks.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

// Bottom-up, as the server stacks them.
std::vector<Window> ChildrenOf(Window window);
Window ParentOf(Window window);

// Window manager frames hold the client window at most this deep below the root's child.
constexpr int kDeepestClient = 3;

// The client window in a child of the root: the window itself or, inside a window manager's
// frame of at most depth levels, the one that carries WM_STATE. 0 when there is none.
Window ClientIn(Window window, int depth);

// Panels and the desktop (DOCK and DESKTOP windows), which stay on every screen.
bool IsPanelOrDesktop(Window window);

}  // namespace platform::x11
