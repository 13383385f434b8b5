// A window list: the entries of the bar's TaskList lists. Each entry is a separately allocated
// 16-bit window handle, so a list is searched for a handle over the two bytes of that handle.
#pragma once

#include "model/llist.h"
#include "platform/types.h"

// Appends a new entry holding hwnd; false when the entry could not be made (list unchanged).
bool AppendWindow(LList& list, HWND hwnd);
// The handle an entry holds; 0 for no entry.
HWND WindowOf(void* entry);
// True when some entry of the list holds hwnd. Moves the list's cursor.
bool HoldsWindow(LList& list, HWND hwnd);
// True when one of lists[from] to lists[to], other than lists[skip], has an entry.
bool AnyHasEntries(LList* lists, int from, int to, int skip);
