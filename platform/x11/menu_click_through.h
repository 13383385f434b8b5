// A press outside an open popup menu closes it. When it fell on the bar, the bar gets it too,
// after the menu is gone, as on the desktop's own menus: another button of the bar acts at
// once. The button that opened the menu only closes it.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/x11/popup_menu.h"

namespace platform::x11 {

// While it lives (while a menu is open), notes the last press of a mouse button, wherever it
// fell: the press that closed the menu, when none was chosen. The menu's loop may have handled
// the release and more after it before it returns.
class PressWatch {
 public:
  PressWatch();
  ~PressWatch();
  PressWatch(const PressWatch&) = delete;
  PressWatch& operator=(const PressWatch&) = delete;

  const std::optional<XButtonEvent>& Last() const { return last_; }

 private:
  int handler_ = 0;
  std::optional<XButtonEvent> last_;
};

// Called when a menu closed without a choice: if the press that closed it fell on the owner,
// puts it back in the queue as a press on the owner's window, followed by its release when the
// button is up already (the release went to the menu then).
void PassClosingPress(const MenuOwner& owner, const XButtonEvent& closing);

// True when the press being handled is one PassClosingPress put back, on the button that
// opened the menu at the same anchor: then it closed the menu and opens nothing. Asked once
// for each menu about to open.
bool PressClosedThisMenu(ScreenPoint anchor);

}  // namespace platform::x11
