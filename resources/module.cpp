/*
 * Gives the platform both finder functions; call Install before any resource is looked up.
 */
#include "resources/module.h"

#include "platform/module_resources.h"
#include "resources/bitmaps.h"
#include "resources/dialog_templates.h"

namespace resources {

void Install() {
  platform::InstallModuleResources({&FindBitmap, &FindDialogTemplate});
}

}  // namespace resources
