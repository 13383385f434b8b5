// Mouse presses, dragging the bar by its logo, minimizing.
#include "shell/pellago.h"

void PellagoBar::WMLButtonDown(TMessage&) {}

void PellagoBar::WMRButtonDown(TMessage&) {}

void PellagoBar::WMLButtonUp(TMessage&) {}

void PellagoBar::WMMouseMove(TMessage&) {}

void PellagoBar::Move(TMessage&) {}

void PellagoBar::ClipCursorWin() {}

void PellagoBar::MaxMinimize() {}
