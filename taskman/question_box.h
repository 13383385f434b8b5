// The task list's own message box: a text and a row of buttons, centred over the list.
#pragma once

#include <string>
#include <vector>

#include "taskman/arrangement.h"
#include "taskman/end_task_decisions.h"

namespace tasklist {

// Shows the box, titled "Task List", centred over the place given (the list's window on the
// screen) and kept on the screen, until it is answered; returns the answer. The text is drawn
// as it stands: an '@' in it is no symbol. The text is also on the box's window in the property
// _PELLAGO_MESSAGE, for programs that read the screen.
int AskInBox(const BoxQuestion& question, const Rect& over);

}  // namespace tasklist
