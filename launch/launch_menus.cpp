// The launch lists' popup menus and starting their programs.
#include "shell/pellago.h"

void PellagoBar::CreateLaunchMenus() {}

void PellagoBar::LaunchButton(int) {}

void PellagoBar::Launch(int, int) {}

void PellagoBar::LaunchNamed() {}
