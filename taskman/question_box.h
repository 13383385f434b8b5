// The task list's own message box: a text and a row of buttons, centred over the list.
#pragma once

#include <string>
#include <vector>

#include "taskman/arrangement.h"

namespace tasklist {

struct BoxChoice {
  const char* label;  // "&" marks the letter that presses it with Alt
  int answer;
};

struct BoxQuestion {
  std::string text;
  std::vector<BoxChoice> choices;  // left to right
  int defaultAnswer;               // the button Enter presses, which has the keyboard
  int escapeAnswer;                // Escape, and the window manager's close button
};

// Shows the box, titled "Task List", centred over the place given (the list's window on the
// screen) and kept on the screen, until it is answered; returns the answer. The text is drawn
// as it stands: an '@' in it is no symbol. The text is also on the box's window in the property
// _PELLAGO_MESSAGE, for programs that read the screen.
int AskInBox(const BoxQuestion& question, const Rect& over);

}  // namespace tasklist
