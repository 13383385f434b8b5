// Menu commands.
#include "shell/pellago.h"

void PellagoBar::WMCommand(TMessage&) {}
