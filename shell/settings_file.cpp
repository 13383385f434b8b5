// The settings file pellago.ini beside the program.
#include <cstring>

#include "shell/pellago.h"

void PellagoBar::IniSave() {}

void PellagoBar::IniLoad() {}

void PellagoBar::LoadGroup(int, char*) {}

void PellagoBar::RemoveCR(char* str) {
  if (char* lineFeed = std::strchr(str, '\n')) *lineFeed = '\0';
}
