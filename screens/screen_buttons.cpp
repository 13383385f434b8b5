/*
 * Draws the screen buttons directly instead of waiting for a repaint, so callers set VScreen
 * first.
 */
#include "screens/screen_buttons.h"

#include "shell/bar_layout.h"

void RedrawScreenButtons(PellagoBar& bar) {
  BarLayout layout = LayoutOf(bar);
  if (!layout.vscreens) return;
  HDC dc = GetDC(bar.HWindow);
  if (!dc) return;
  HDC memDC = CreateCompatibleDC(dc);
  bar.DrawVScreen(dc, memDC, layout.VScreenStart());
  DeleteDC(memDC);
  ReleaseDC(bar.HWindow, dc);
}
