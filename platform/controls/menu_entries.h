// A popup menu of the platform's menu data (platform/menus.cpp) as what a menu of the desktop's
// own shows: its items with their texts as UTF-8, ids, separators, disabled items and submenus.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::controls {

struct MenuEntry {
  std::string text;  // UTF-8, with its mnemonic
  UINT id = 0;
  bool separator = false;
  bool disabled = false;  // grayed or disabled: shown, never chosen
  bool opensSubmenu = false;
  std::vector<MenuEntry> submenu{};  // the entries of the popup it opens
};

// The menu's entries. A separator with nothing above it, one after another and one at the end
// show no line and are left out; a menu that contains itself, or one deeper than any of the
// program's, stops there.
std::vector<MenuEntry> MenuEntries(HMENU menu);

}  // namespace platform::controls
