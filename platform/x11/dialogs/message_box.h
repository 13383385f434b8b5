// MessageBox on X: a modal box of the program's own with the caption, the text (broken at its
// line ends and wrapped when long), an icon for the MB_ICON* style and the buttons of the
// MB_OK, MB_OKCANCEL or MB_YESNO style. Enter presses the first button; Escape and the window
// manager's close answer Cancel where there is one, OK in a box with only OK, and nothing in a
// Yes/No box.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

namespace platform::x11 {

// Returns IDOK, IDCANCEL, IDYES or IDNO.
int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style);

// A box with the text and a Cancel button that stays while something goes on: until finished()
// answers true (it is asked every 100 ms), Cancel (or Escape) is pressed, or timeoutMs have
// passed. Returns IDOK when finished, IDCANCEL when cancelled, 0 when the time ran out.
int RunWaitingBox(HWND owner, const std::string& text, const std::string& caption,
                  const std::function<bool()>& finished, int timeoutMs);

}  // namespace platform::x11
