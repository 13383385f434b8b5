// Every program start of the bar, and the program extensions it tells documents by.
#include "shell/pellago.h"

void PellagoBar::LoadExt() {}

void PellagoBar::WinLaunch(char*, const char*) {}
