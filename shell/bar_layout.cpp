/*
 * Derives from the bar's fields which sections are shown and where popups open. The layout is
 * built anew on each call, so a changed hide flag or IsMinimized takes effect with the next one.
 */
#include "shell/bar_layout.h"

#include "shell/pellago.h"

BarLayout LayoutOf(const PellagoBar& bar) {
  auto shown = [&bar](int16_t hideFlag) { return !bar.IsMinimized || !hideFlag; };
  BarLayout layout;
  layout.control = shown(bar.ControlHideMin);
  layout.clock = shown(bar.TimeHideMin);
  layout.vscreens = shown(bar.VScreenHideMin);
  layout.viewer = shown(bar.ViewHideMin);
  layout.printer = shown(bar.PrintHideMin);
  layout.launch = shown(bar.LaunchHideMin);
  layout.numVScreens = bar.NumVScreens;
  layout.numLists = bar.numlists;
  return layout;
}

POINT PadMenuAnchor(const PellagoBar& bar, Section button) {
  // With Attr.X at 100, Control opens at 132, Go at 148 and any other section at 116.
  int offset = button == Section::Control ? 32 : button == Section::Go ? 48 : 16;
  return POINT{static_cast<int16_t>(bar.Attr.X + offset),
               static_cast<int16_t>(bar.Attr.Y + bar.BmpHeight)};
}

POINT LaunchMenuAnchor(const PellagoBar& bar, int list) {
  int x = LayoutOf(bar).LaunchStart() + kLaunchWidth * list;
  return POINT{static_cast<int16_t>(bar.Attr.X + x),
               static_cast<int16_t>(bar.Attr.Y + bar.BmpHeight)};
}
