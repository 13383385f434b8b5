// Redrawing the screen buttons at once, after the current screen changed.
#pragma once

#include "shell/pellago.h"

// Redraws the screen buttons through a memory context, when they are on the bar.
void RedrawScreenButtons(PellagoBar& bar);
