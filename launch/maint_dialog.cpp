// The Launch Lists command: the maintenance dialog's edits are kept by saving after OK, and
// thrown away by reloading the settings file after Cancel.
#include "launch/pellago_maint.h"
#include "model/path.h"
#include "resources/resource_ids.h"
#include "shell/pellago.h"

void PellagoBar::LaunchLists() {
  auto* dialog = new PellagoMaint(this, resources::kMaintenanceDialog);
  int result = GetApplication()->ExecDialog(dialog);
  if (result == IDOK && IsChanged) {
    IniSave();
    SetDim();
    CreateLaunchMenus();
    InvalidateRect(HWindow, nullptr, TRUE);
  } else if (result == IDCANCEL && IsChanged) {
    // The bar stays where it is and keeps its size, whatever the file says.
    TWindowAttr saved = Attr;
    for (LList* list : LaunchList) list->DeleteAll();
    IniLoad();
    Attr = saved;
    // As at start-up: a hand-edited file must not leave an impossible number of screens.
    if (NumVScreens < 2 || NumVScreens > 9) NumVScreens = 3;
  }
  chdrivedir(strCurDir);
}
