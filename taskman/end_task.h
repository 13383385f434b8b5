// End Task: a window is asked to close; a program that does not respond, or whose window stays
// without a way to tell, is offered to be ended.
#pragma once

#include <X11/Xlib.h>

#include "taskman/arrangement.h"
#include "taskman/end_task_decisions.h"
#include "taskman/window_list.h"

namespace tasklist {

// Asks the window to close (WM_DELETE_WINDOW) and pings its program. A program that answers has
// chosen whether to close (it may be asking to save) and is left to it. The person is asked,
// in a box centred over the list's place, whether to end the program when its window cannot
// be asked to close, when the program does not answer the ping in kPingAnswerSeconds, or,
// without ping, when the window is still shown after kCloseWaitSeconds; Enter keeps it. Ending
// it sends SIGTERM to the process the X server names as the window's client, and when there is
// none, or the window is still there after kTerminateWaitSeconds, the X server closes the
// window's connection. time is the server time of the person's request.
void EndTaskOf(Display* display, const TaskWindow& window, bool manager, Time time,
               const Rect& listPlace);

}  // namespace tasklist
