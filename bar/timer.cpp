// The timer tick: the clock and the alarm.
#include "shell/pellago.h"

void PellagoBar::WMTimer(TMessage&) {}
