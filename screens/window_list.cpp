#include "screens/window_list.h"

#include <cstdlib>

bool AppendWindow(LList& list, HWND hwnd) {
  auto* entry = static_cast<HWND*>(std::malloc(sizeof(HWND)));
  if (!entry) return false;
  *entry = hwnd;
  if (list.Append(entry)) return true;
  std::free(entry);
  return false;
}

HWND WindowOf(void* entry) {
  return entry ? *static_cast<HWND*>(entry) : 0;
}

bool HoldsWindow(LList& list, HWND hwnd) {
  return list.Search(&hwnd, 0, sizeof(HWND)) != 0;
}

bool AnyHasEntries(LList* lists, int from, int to, int skip) {
  for (int i = from; i <= to; ++i) {
    if (i != skip && lists[i].NumItems() != 0) return true;
  }
  return false;
}
