// The preferences dialog and its transfer record.
#include "shell/pellago.h"

void PellagoBar::GetPref(TransferBuf&) {}

void PellagoBar::SetPref(TransferBuf&) {}

void PellagoBar::Preferences() {}
