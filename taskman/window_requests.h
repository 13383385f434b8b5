// What the task list asks of another program's window: to come to the front, to close, to end,
// and to stand in a given place.
#pragma once

#include <X11/Xlib.h>

#include "taskman/arrangement.h"

namespace tasklist {

// Under a window manager a _NET_ACTIVE_WINDOW request, which also restores a minimized window;
// without one the window is mapped, raised and given the keyboard.
void Activate(Display* display, Window window, bool manager);

// Waits, a second at most, until a window of the program's own that it has just destroyed is
// no longer in the window manager's list, so that the manager is done handing on its focus.
void WaitUntilLetGo(Display* display, Window window, bool manager);

// Sends WM_DELETE_WINDOW; false when the window does not take that request.
bool AskToClose(Display* display, Window window);

// Whether the window still exists and is shown (managed, under a window manager).
bool StillShown(Display* display, Window window, bool manager);

// Sends SIGTERM to the process that the X server names as the window's client; false when the
// server names none (a client of another machine) or the signal cannot be sent. What the
// window says of itself (_NET_WM_PID, WM_CLIENT_MACHINE) is never taken for it.
bool TerminateProcess(Display* display, Window window);

// Has the X server close the connection of the program owning the window (XKillClient).
void DisconnectClient(Display* display, Window window);

// Moves and sizes the window so that its frame (the window manager's decoration, or without
// one the window's border) covers place.
void PlaceFrame(Display* display, Window window, const Rect& place, bool manager);

// The smallest the window's frame can be: the least client size it asks for (WM_NORMAL_HINTS),
// with the frame around it.
Size SmallestFrame(Display* display, Window window, bool manager);

void Raise(Display* display, Window window, bool manager);

// The current desktop's work area (_NET_WORKAREA, which leaves out panels), else the screen, on
// the monitor (RandR) the pointer is on.
Rect WorkArea(Display* display);

}  // namespace tasklist
