// Painting the bar and the clock text.
#include "shell/pellago.h"

void PellagoBar::Display(HDC) {}

char* PellagoBar::UpdateTime() { return Time; }

void PellagoBar::DrawTime(HDC, HDC, int) {}

void PellagoBar::DrawVScreen(HDC, HDC, int) {}

void PellagoBar::GetFont(HDC, int) {}

void PellagoBar::ReleaseFont(HDC) {}
