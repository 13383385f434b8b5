// Command ids of launch menu entries: program k (1 to 99) of list i has the id 100 * (i + 1) + k.
#pragma once

#include "platform/types.h"

// A list's block of ids has room for 99 programs; a menu offers no more than these.
constexpr int kMenuProgramsPerList = 99;
// The title entry of a group list; choosing it does nothing.
constexpr UINT kGroupEntryId = 16;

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
