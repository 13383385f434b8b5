// Filing a program dropped on the bar into a launch list: the list under the drop point, or a
// new list whose name is asked for.
#pragma once

#include "shell/pellago.h"

// The list a drop at x (bar coordinates) files into: an existing list's index, or numlists for
// a new list. -1, after the "Too Many Items" message, when a new list is needed and there are
// already as many as can be.
int DropTarget(PellagoBar& bar, int x);

// Appends the program's launch item to list target (from DropTarget) and its entry to the
// list's menu, after asking for a new list's name when target is numlists; nothing is added
// when that is cancelled, and dropCancelled is set. Sets IsChanged either way.
void AppendDropped(PellagoBar& bar, int target, const char* title, const char* path,
                   const char* wdir);
