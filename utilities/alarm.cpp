// Setting the clock's alarm.
#include "shell/pellago.h"

void PellagoBar::SetAlarm() {}
