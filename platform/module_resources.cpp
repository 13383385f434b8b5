/*
 * Keeps one copy of the program's lookup functions and passes each search on to them; a lookup
 * that was not installed finds nothing.
 */
#include "platform/module_resources.h"

namespace platform {

namespace {
ModuleResources& installed() {
  static ModuleResources resources;
  return resources;
}
}  // namespace

void InstallModuleResources(const ModuleResources& resources) {
  installed() = resources;
}

const Bitmap* FindModuleBitmap(const char* name) {
  return installed().findBitmap && name ? installed().findBitmap(name) : nullptr;
}

const DialogTemplate* FindModuleDialogTemplate(int id) {
  return installed().findDialogTemplate ? installed().findDialogTemplate(id) : nullptr;
}

}  // namespace platform
