// Every command id a menu of the bar sends. The fixed ones stand for their menu entries; the
// ids of screens, windows and launch items are computed from what they name.
#pragma once

#include "platform/types.h"

// The Stop menu.
constexpr UINT kExitPellagoId = 1;
constexpr UINT kExitWindowsId = 2;
constexpr UINT kRestartWindowsId = 3;
constexpr UINT kRebootSystemId = 4;
// The Control menu.
constexpr UINT kPreferencesId = 10;
constexpr UINT kLaunchListsId = 11;
constexpr UINT kHelpId = 13;
constexpr UINT kAboutId = 14;
// The Control menu's memory and resource lines; choosing one does nothing.
constexpr UINT kResourceLineId = 15;
// The title entry of a group list; choosing it does nothing.
constexpr UINT kGroupEntryId = 16;
// The Go menu.
constexpr UINT kLaunchNamedId = 18;
constexpr UINT kConsolidateId = 19;
constexpr UINT kTaskListId = 20;

// "Switch to" of screen n (1 to 9) is 50 + n; 50 itself names no screen.
constexpr UINT kSwitchToBaseId = 50;
constexpr UINT kLastSwitchToId = 59;

constexpr UINT SwitchToScreenId(int screen) {
  return static_cast<UINT>(kSwitchToBaseId + screen);
}

// The Go menu's window entries. The first 29 windows take 21 to 49; the ids 50 to 59 belong to
// the screen switches, so the 30th to 70th windows continue at 60 to 100. Windows beyond the
// 70th get no entry of their own: their screen's "Switch to" still reaches them.
constexpr int kWindowEntryPlaces = 70;
constexpr UINT kLastWindowEntryId = 100;

// The id of the window entry at this place of the Go menu's combined order (from 0); 0 when
// the place has no id.
constexpr UINT WindowEntryId(int place) {
  if (place < 0 || place >= kWindowEntryPlaces) return 0;
  return static_cast<UINT>(place < 29 ? 21 + place : 60 + (place - 29));
}

// The place of a window entry's id, or -1 for an id that is not a window entry.
constexpr int WindowEntryPlace(int id) {
  if (id >= 21 && id <= 49) return id - 21;
  if (id >= 60 && id <= 100) return id - 60 + 29;
  return -1;
}

// Launch menu entries: program k (1 to 99) of list i has the id 100 * (i + 1) + k. A list's
// block of ids has room for 99 programs; a menu offers no more than these.
constexpr int kMenuProgramsPerList = 99;

// The id of program item of list num, or 0 when the item has no id of its own.
constexpr UINT LaunchCommandId(int num, int item) {
  if (item < 1 || item > kMenuProgramsPerList) return 0;
  return static_cast<UINT>(100 * (num + 1) + item);
}

struct LaunchTarget {
  int num;   // the list index
  int item;  // the program's item index, from 1; 0 for an id that names no program
};

// The list and item an id above 100 names; the inverse of LaunchCommandId.
constexpr LaunchTarget LaunchTargetOf(int id) {
  return LaunchTarget{id / 100 - 1, id % 100};
}
