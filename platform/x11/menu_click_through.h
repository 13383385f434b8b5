// A press outside an open popup menu closes it. When it fell on the bar, the bar gets it too,
// after the menu is gone, as on the desktop's own menus: another button of the bar acts at
// once. The button that opened the menu only closes it.
#pragma once

#include "platform/x11/placement.h"

namespace platform::x11 {

// The window a popup menu belongs to, where it stands on the screen, and the point the menu
// was opened at (the bottom-left corner of its button).
struct MenuOwner {
  unsigned long window = 0;  // the X window
  ScreenRect rect;
  ScreenPoint anchor;
};

// Called when a menu closed without a choice: if the press that closed it fell on the owner,
// puts it back in the queue as a press on the owner's window, followed by its release when the
// button is up already (the release went to the menu then).
void PassClosingPress(const MenuOwner& owner);

// True when the press being handled is one PassClosingPress put back, on the button that
// opened the menu at the same anchor: then it closed the menu and opens nothing. Asked once
// for each menu about to open.
bool PressClosedThisMenu(ScreenPoint anchor);

}  // namespace platform::x11
