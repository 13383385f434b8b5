// TrackPopupMenu on X: an FLTK popup menu built from the platform's menu data, beside the bar.
// FLTK runs the menu in a nested loop; the bar's timers go on. The menu's window carries its
// items as _PELLAGO_MENU (one line each, "----" for a separator).
#pragma once

#include <FL/Fl_Menu_Item.H>

#include <deque>
#include <string>
#include <vector>

#include "platform/common/placement.h"
#include "platform/types.h"

namespace platform::x11 {

// The menu as FLTK items: a text item per item with its id as user data, a separator as a
// divider under the item before it, a popup as a submenu, a grayed or disabled item inactive.
// The labels live in labels as long as the items are used. A text wider than labelRoom pixels
// (when it is above 0) is shortened to it, its start kept and "..." after it.
std::vector<Fl_Menu_Item> BuildMenuItems(HMENU menu, std::deque<std::string>& labels,
                                         int labelRoom = 0);

// The widest text a menu opened at anchor may show so that the menu is no wider than the
// monitor's work area there.
int MenuLabelRoom(ScreenPoint anchor);

// The window a popup menu belongs to, where it stands on the screen, and the point the menu
// opens at (the bottom-left corner of its button).
struct MenuOwner {
  unsigned long window = 0;  // the X window
  ScreenRect rect;
  ScreenPoint anchor;
};

// Shows the menu at its owner's anchor, placed by PlaceMenu, and returns the id chosen, 0 for
// none. A press outside the menu closes it and goes on to the owner (menu_click_through.h).
UINT RunPopupMenu(HMENU menu, const MenuOwner& owner);

}  // namespace platform::x11
