// What the task list asks of a Wayland compositor: the other programs' windows as its foreign
// toplevel list tells them (the bar's window lists come from the same list), to bring one
// forward, to close one, and the process behind one. Under sway its workspaces and its tree
// tell more: where a window is, and its process.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tasklist {

struct ListedWindow {
  HWND hwnd = 0;
  std::string title;
  bool iconic = false;  // minimized
};

// Every other program's window the compositor lists, on every workspace, the most recently
// activated first.
std::vector<ListedWindow> ListOtherWindows();

// Under sway, switches to the window's workspace first, as the bar does; then activates the
// window and restores it when it is minimized.
void BringForward(HWND hwnd);

// Whether the compositor still lists the window.
bool StillListed(HWND hwnd);

// The compositor asks the window's program to close it.
void AskToClose(HWND hwnd);

// The process of the window's program, as a party that knows it tells: for a Wayland client
// sway, from the client's connection; for an X client under Xwayland the X server (its
// X-Resource client ids), never what the window says of itself. 0 when nothing tells.
pid_t ProcessOf(HWND hwnd);

// Runs the loop, the windows' changes arriving, until done() or the seconds have passed;
// returns done().
bool WaitUntil(const std::function<bool()>& done, double seconds);

// Everything asked of the compositor so far has reached it and been carried out.
void Settle();

}  // namespace tasklist
