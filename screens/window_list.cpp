/*
 * Makes, reads and searches list entries, each a malloc'ed block that holds one window handle.
 */
#include "screens/window_list.h"

#include <cstdlib>

#include "platform/win16.h"

bool AppendWindow(LList& list, HWND hwnd) {
  auto* entry = static_cast<HWND*>(std::malloc(sizeof(HWND)));
  if (!entry) return false;
  *entry = hwnd;
  if (list.Append(entry)) return true;
  // The list did not take the entry, so it still belongs to this function.
  std::free(entry);
  return false;
}

void ReportEntryFailure(HWND owner, bool noisy) {
  if (noisy) MessageBeep(MB_ICONHAND);
  MessageBox(owner, "Error allocating new item", "Pellago", MB_ICONHAND);
}

HWND WindowOf(void* entry) {
  return entry ? *static_cast<HWND*>(entry) : 0;
}

bool HoldsWindow(LList& list, HWND hwnd) {
  return list.Search(&hwnd, 0, sizeof(HWND)) != 0;
}

// Both ends are included; callers pass 1 to leave out TaskList[0].
bool AnyHasEntries(LList* lists, int from, int to, int skip) {
  for (int i = from; i <= to; ++i) {
    if (i != skip && lists[i].NumItems() != 0) return true;
  }
  return false;
}
