// End Task on Wayland: the compositor asks the window's program to close it; a program whose
// window has not closed in kCloseWaitSeconds is offered to be ended by its process, where
// something that knows it names the process. Wayland has no ping: a program that is asking
// whether to save looks to the list like one that does not close.
#pragma once

#include "taskman/end_task_decisions.h"
#include "taskman/wayland_windows.h"

namespace tasklist {

// Shows the question in a box of the desktop's own controls, titled "Task List"; its answer,
// or its Escape answer when the box is closed without one.
int AskOnWayland(const BoxQuestion& question);

void EndTaskOnWayland(const ListedWindow& window);

}  // namespace tasklist
