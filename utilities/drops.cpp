// Files dropped on the bar: view, print, or add to a launch list.
#include "shell/pellago.h"

void PellagoBar::WMDropFiles(TMessage&) {}

void PellagoBar::ViewFile(char*) {}

void PellagoBar::PrintFile(char*) {}
