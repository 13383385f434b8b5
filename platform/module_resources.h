// The resources the program carries, as a module carries its own: pictures found by name and
// dialog templates found by id. The program installs them at start, beside its desktop.
#pragma once

#include "platform/dialog_template.h"
#include "platform/objects.h"

namespace platform {

struct ModuleResources {
  const Bitmap* (*findBitmap)(const char* name) = nullptr;
  const DialogTemplate* (*findDialogTemplate)(int id) = nullptr;
};

void InstallModuleResources(const ModuleResources& resources);

// Null when the program has no resource by that name or id, or installed none.
const Bitmap* FindModuleBitmap(const char* name);
const DialogTemplate* FindModuleDialogTemplate(int id);

}  // namespace platform
