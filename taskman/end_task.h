// End Task: a window is asked to close; one that stays is offered to be ended with its program.
#pragma once

#include <X11/Xlib.h>

#include "taskman/window_list.h"

namespace tasklist {

// How long a window asked to close is given before the program is offered to be ended, and how
// long a program given SIGTERM is given before its connection is closed.
constexpr double kCloseWaitSeconds = 3.0;
constexpr double kTerminateWaitSeconds = 2.0;

// Asks the window to close (WM_DELETE_WINDOW). When it cannot be asked, or is still shown after
// kCloseWaitSeconds, the person is asked whether to end the program; if so it gets SIGTERM and,
// when it is still there after kTerminateWaitSeconds or its process is not known, the X server
// closes its connection.
void EndTaskOf(Display* display, const TaskWindow& window, bool manager);

}  // namespace tasklist
