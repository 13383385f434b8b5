// The X side of ending the session: other programs' windows asked to close as their window
// manager's close button would, and waited for; the running window manager's name and its own
// way to end or restart (i3's, over its IPC: X11Desktop::WindowManagerWay); the program started
// again in its own place.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::x11 {

struct ProgramWindow {
  Window xid = 0;
  std::string title;
  // Withdrawn by the bar for another of its screens: open for as long as it exists, since
  // neither its mapping nor the window manager's list can tell. It is asked as it is, and
  // stays withdrawn.
  bool parked = false;
};

// Sends WM_DELETE_WINDOW to each window that takes part in it (WM_PROTOCOLS) and, while any
// of them is still open, shows "Waiting for programs to close..." with Cancel, at most
// timeoutMs. Windows that take no part are not asked and not waited for. A shown window is
// open while it exists and is still one of the desktop's (in the window manager's client
// list, or mapped where no window manager runs).
ClosingPrograms CloseProgramWindows(const std::vector<ProgramWindow>& windows, HWND owner,
                                    int timeoutMs);

// _NET_WM_NAME of the running EWMH window manager's check window, "" without one.
std::string RunningWindowManagerName();

// Closes the connection to the X server (so that it shows again what the program hid and lets
// go of what it owned) and runs the program's own file in place of this process, with the
// arguments it was started with. Does not return: without its display the program cannot go
// on, so it ends when the program cannot be started again.
void StartProgramAgain();

}  // namespace platform::x11
