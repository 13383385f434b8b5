/*
 * Copies a menu and its submenus into a tree of entries by recursion, which no longer depends on
 * the menu data once built.
 */
#include "platform/controls/menu_entries.h"

#include <set>

#include "platform/common/host_text.h"
#include "platform/desktop_state.h"

namespace platform::controls {

namespace {

constexpr std::size_t kDeepestSubmenu = 8;

void AppendEntries(HMENU handle, std::vector<MenuEntry>& entries, std::set<HMENU>& open) {
  const Menu* menu = state().menus.Find(handle);
  // The set holds the menus on the path down to this one, so it both detects a cycle and measures
  // depth: the top menu and eight levels below it are read.
  if (!menu || open.size() > kDeepestSubmenu || open.contains(handle)) return;
  open.insert(handle);
  for (const MenuItem& item : menu->items) {
    if (item.flags & MF_SEPARATOR) {
      if (!entries.empty() && !entries.back().separator) entries.push_back(MenuEntry{"", 0, true});
      continue;
    }
    MenuEntry entry;
    entry.text = ToUtf8(item.text);
    entry.disabled = item.flags & (MF_GRAYED | MF_DISABLED);
    if (item.flags & MF_POPUP) {
      entry.opensSubmenu = true;
      AppendEntries(item.popup, entry.submenu, open);
    } else {
      entry.id = item.id;
    }
    entries.push_back(std::move(entry));
  }
  if (!entries.empty() && entries.back().separator) entries.pop_back();
  // Removed on the way out, so two items side by side may open the same popup.
  open.erase(handle);
}

}  // namespace

std::vector<MenuEntry> MenuEntries(HMENU menu) {
  std::vector<MenuEntry> entries;
  std::set<HMENU> open;
  AppendEntries(menu, entries, open);
  return entries;
}

}  // namespace platform::controls
