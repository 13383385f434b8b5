// The Go menu and switching to a chosen window.
//
// The menu lists the windows of the current screen and, in one submenu per screen, the windows
// hidden on the others. A window's command id is 21 plus its place in the combined order of
// TaskList[0], [1] ... [NumVScreens], which is how SwitchTask finds it again; the ids of the
// places are those of bar/window_entry_ids.h, which never carry the id of a screen switch.
#include <cstdio>

#include "model/command_ids.h"
#include "screens/window_list.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

namespace {

constexpr int kFixedGoItems = 4;  // "Launch Named Item...", separator, "Task List...", separator

// The highest list the menu covers: the lists of the screens the bar has buttons for.
int LastListedScreen(const PellagoBar& bar) {
  return bar.NumVScreens < kTaskLists ? bar.NumVScreens : kTaskLists - 1;
}

// Adds the window at this place of the combined order, read with its title as it is now.
void AddWindowItem(HMENU menu, HWND hwnd, int place) {
  UINT id = WindowEntryId(place);
  if (!id || !IsWindow(hwnd)) return;
  char title[255];
  GetWindowText(hwnd, title, sizeof title);
  AppendMenu(menu, MF_STRING, id, title);
}

// The current screen's windows from the second one down, then the topmost, which keeps the
// first window id.
void AddCurrentScreen(HMENU menu, LList& list) {
  HWND topmost = WindowOf(list.First());
  int place = 1;
  for (void* entry = list.Next(); entry; entry = list.Next()) {
    AddWindowItem(menu, WindowOf(entry), place++);
  }
  AddWindowItem(menu, topmost, 0);
}

// A submenu for a hidden screen: "Switch to", a separator, then its windows topmost first.
void AddHiddenScreen(HMENU menu, LList& list, int screen, int firstPlace) {
  HMENU submenu = CreatePopupMenu();
  char title[32];
  std::snprintf(title, sizeof title, "Virtual Screen #%d...", screen);
  AppendMenu(menu, MF_POPUP, submenu, title);
  AppendMenu(submenu, MF_STRING, SwitchToScreenId(screen), "Switch to");
  AppendMenu(submenu, MF_SEPARATOR, 0, nullptr);
  int place = firstPlace;
  for (void* entry = list.First(); entry; entry = list.Next()) {
    AddWindowItem(submenu, WindowOf(entry), place++);
  }
}

}  // namespace

void PellagoBar::Go() {
  while (DeleteMenu(GoMenu, kFixedGoItems, MF_BYPOSITION)) {
  }
  GetTaskList(0);
  int place = 0;
  for (int num = 0; num <= LastListedScreen(*this); ++num) {
    LList& list = TaskList[num];
    if (list.NumItems() == 0) continue;
    if (num == 0) {
      AddCurrentScreen(GoMenu, list);
    } else {
      AddHiddenScreen(GoMenu, list, num, place);
    }
    place += list.NumItems();
  }
  // Offered whenever windows are hidden, also on screens beyond the buttons after the number of
  // screens was lowered: consolidation is the only way back to those.
  if (AnyHasEntries(TaskList, 1, kTaskLists - 1, VScreen)) {
    // With nothing listed below the fixed items, their own last separator stands before it.
    if (GetMenuItemCount(GoMenu) > kFixedGoItems) AppendMenu(GoMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(GoMenu, MF_STRING, kConsolidateId, "Consolidate Virtual Screens");
  }
  POINT at = PadMenuAnchor(*this, Section::Go);
  TrackPopupMenu(GoMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, HWindow, nullptr);
}

void PellagoBar::SwitchTask(int item) {
  if (item < 0) return;
  int before = 0;
  for (int num = 0; num <= LastListedScreen(*this); ++num) {
    LList& list = TaskList[num];
    int total = before + list.NumItems();
    if (item < total) {
      // Read before the switch, which empties the list of the screen it enters.
      HWND hwnd = WindowOf(list.Nth(static_cast<int16_t>(item - before)));
      if (!IsWindow(hwnd)) return;
      if (num > 0) SwitchToScreen(num);
      SetActiveWindow(hwnd);
      if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
      return;
    }
    before = total;
  }
}
