// The launch list maintenance dialog.
#include "shell/pellago.h"

void PellagoBar::LaunchLists() {}
