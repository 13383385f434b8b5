// The Go menu and switching to a chosen window.
#include "shell/pellago.h"

void PellagoBar::Go() {}

void PellagoBar::SwitchTask(int) {}
