// Menus are data: the platform keeps them, a backend only shows one and returns the choice.
#include <string>

#include "platform/backend.h"
#include "platform/desktop_state.h"

using platform::Menu;
using platform::MenuItem;
using platform::state;

namespace {

HMENU NewMenu(bool popup) {
  return state().menus.Add(Menu{popup, {}});
}

Menu* Find(HMENU menu) {
  return state().menus.Find(menu);
}

// Returns the position of the item the flags address, or -1.
int Locate(const Menu& menu, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < menu.items.size() ? item : -1;
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    // A popup item keeps its handle in popup and its id stays 0, so a search by id passes over it;
    // only a position addresses it.
    if (!(menu.items[i].flags & MF_POPUP) && menu.items[i].id == item) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

HMENU CreateMenu() {
  return NewMenu(false);
}

HMENU CreatePopupMenu() {
  return NewMenu(true);
}

BOOL IsMenu(HMENU menu) {
  return Find(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, const char* text) {
  Menu* target = Find(menu);
  if (!target) return FALSE;
  MenuItem item;
  item.flags = flags;
  if (flags & MF_POPUP) {
    // The submenu must exist before it is attached. From then on the item owns it: deleting the
    // item or destroying this menu destroys the submenu too.
    if (!Find(idNewItem)) return FALSE;
    item.popup = idNewItem;
  } else {
    item.id = idNewItem;
  }
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  target->items.push_back(std::move(item));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Menu* target = Find(menu);
  if (!target) return FALSE;
  int at = Locate(*target, position, flags);
  if (at < 0) return FALSE;
  // The handle is copied out first, because erasing the item destroys the record that holds it.
  HMENU popup = target->items[at].popup;
  target->items.erase(target->items.begin() + at);
  if (popup) DestroyMenu(popup);
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  Menu* target = Find(menu);
  if (!target) return FALSE;
  // The items are moved out and the menu removed before the submenus are destroyed. Remove ends
  // the life of what target points to, and a menu met again further down is no longer found, so
  // the recursion stops there.
  std::vector<MenuItem> items = std::move(target->items);
  state().menus.Remove(menu);
  for (const MenuItem& item : items) {
    if (item.popup) DestroyMenu(item.popup);
  }
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  Menu* target = Find(menu);
  return target ? static_cast<int>(target->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* target = Find(menu);
  if (!target || position < 0 || position >= static_cast<int>(target->items.size())) {
    return static_cast<UINT>(-1);
  }
  const MenuItem& item = target->items[position];
  // A popup item has no id of its own and answers the same -1 as a bad position.
  return item.popup ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* target = Find(menu);
  if (!target || position < 0 || position >= static_cast<int>(target->items.size())) return 0;
  return target->items[position].popup;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags) {
  Menu* target = Find(menu);
  if (!target || !buffer || maxCount <= 0) return 0;
  int at = Locate(*target, item, flags);
  if (at < 0) return 0;
  const std::string& text = target->items[at].text;
  // One byte is kept for the terminator: with maxCount 5, "Browse" is stored as "Brow" and 4 is
  // returned.
  std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(maxCount - 1));
  text.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  if (!Find(menu)) return FALSE;
  // A choice of 0 means that nothing was picked, and no message is posted. Otherwise the owner
  // gets the command from the queue, after this call has returned.
  UINT chosen = platform::backend().TrackPopupMenu(menu, x, y, owner);
  if (chosen) PostMessage(owner, WM_COMMAND, chosen, 0);
  return TRUE;
}
