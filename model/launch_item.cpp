/*
 * Builds launch items as single malloc blocks and fills their fixed fields through copytext, which
 * cuts and terminates each text, so a filled item always holds three readable strings.
 */
#include "model/launch_item.h"

#include <cstdlib>
#include <cstring>

#include "model/str.h"

bool IsGroupItem(void* item) {
  return item && std::strcmp(ItemTitle(item), "GROUP") == 0;
}

LaunchItem* NewLaunchItem(const char* title, const char* path, const char* wdir) {
  auto* item = static_cast<LaunchItem*>(std::malloc(sizeof(LaunchItem)));
  if (item) FillLaunchItem(item, title, path, wdir);
  return item;
}

void FillLaunchItem(LaunchItem* item, const char* title, const char* path, const char* wdir) {
  copytext(item->Title, title);
  copytext(item->Path, path);
  copytext(item->WDir, wdir);
}
