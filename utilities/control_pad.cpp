// The Control menu's commands: free resources, help, about.
#include "shell/pellago.h"

void PellagoBar::Control() {}

void PellagoBar::Help() {}

void PellagoBar::About() {}
