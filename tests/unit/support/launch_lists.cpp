/*
 * Fills launch lists in the bar directly. AddLaunchList takes the next free index and puts a
 * "Title" item holding the list's name at position 0, so the programs start at position 1.
 */
#include "tests/unit/support/launch_lists.h"

#include <cstdlib>

#include "model/launch_item.h"
#include "model/str.h"

void AddProgram(PellagoBar& bar, int num, const Program& program) {
  void* item = std::calloc(1, kLaunchItemSize);
  copytext(ItemTitle(item), program.title, kItemTitleSize);
  copytext(ItemPath(item), program.path, kItemPathSize);
  copytext(ItemWDir(item), program.wdir, kItemWDirSize);
  bar.LaunchList[num]->Append(item);
}

int AddLaunchList(PellagoBar& bar, const char* name, std::initializer_list<Program> programs) {
  int num = bar.numlists++;
  AddProgram(bar, num, {"Title", name, ""});
  for (const Program& program : programs) AddProgram(bar, num, program);
  return num;
}
