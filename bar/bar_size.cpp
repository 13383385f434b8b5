/*
 * Fits the bar's size, and its window once there is one, to the sections shown.
 */
#include "shell/bar_layout.h"
#include "shell/pellago.h"

void PellagoBar::SetDim() {
  Attr.W = static_cast<int16_t>(LayoutOf(*this).Width());
  Attr.H = BmpHeight;
  if (HWindow) SetWindowPos(HWindow, 0, Attr.X, Attr.Y, Attr.W, Attr.H, SWP_NOZORDER);
}
