// The bar's geometry as its fields make it: which sections are shown, and where popups open.
#pragma once

#include "model/layout.h"

class PellagoBar;

// A section is shown while the bar is at full size, or when its hide flag is clear.
BarLayout LayoutOf(const PellagoBar& bar);

// Screen points where popups open: the bottom-left corner of the button that opened them.
POINT PadMenuAnchor(const PellagoBar& bar, Section button);
POINT LaunchMenuAnchor(const PellagoBar& bar, int list);
