// The windows the task list offers: the desktop's titled top-level windows that are shown now,
// the topmost first. Panels and the desktop, windows that ask to stay out of task lists, the
// bar's own windows and windows on other desktops (or parked away by the bar) are left out.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace tasklist {

struct TaskWindow {
  Window id = 0;
  std::string title;
  bool iconic = false;  // minimized
};

// Whether an EWMH window manager runs: its check window names itself.
bool WindowManagerRunning(Display* display);

// Under a window manager its stacking list of managed windows on the current desktop; without
// one the root's mapped children. own, the task list's own window, is left out.
std::vector<TaskWindow> ListTaskWindows(Display* display, Window own);

}  // namespace tasklist
