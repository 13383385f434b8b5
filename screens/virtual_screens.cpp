// Virtual screens: the per-screen window lists, switching, consolidating, activation.
#include "shell/pellago.h"

void PellagoBar::ConsolidateVScreens() {}

void PellagoBar::ShowAllWindows() {}

void PellagoBar::SetLastActiveWindow() {}

void PellagoBar::Exit() {}

void PellagoBar::GetTaskList(int) {}

void PellagoBar::SwitchScreen(TMessage&, int) {}

void PellagoBar::SwitchToScreen(int) {}
