/*
 * Works out where the bar's sections lie, in pixels from its left edge, from a copy of its flags
 * and counts. Each start is the start before it plus that section's width, or plus nothing where
 * it is hidden, so a change to one width moves everything to its right. HitTest turns a position
 * back into a section by the same chain.
 */
#include "bar/layout.h"

#include "shell/pellago.h"

BarLayout BarLayout::Of(const PellagoBar& bar) {
  // A hide flag counts only while the bar is minimized; at full size every section is shown.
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

int BarLayout::ClockStart() const {
  return kLogoWidth + (control ? kControlPadWidth : 0);
}

int BarLayout::VScreenStart() const {
  return ClockStart() + (clock ? kClockWidth : 0);
}

int BarLayout::ViewerStart() const {
  return VScreenStart() + (vscreens ? kVScreenWidth * numVScreens : 0);
}

int BarLayout::PrinterStart() const {
  return ViewerStart() + (viewer ? kViewerWidth : 0);
}

int BarLayout::LaunchStart() const {
  return PrinterStart() + (printer ? kPrinterWidth : 0);
}

int BarLayout::MinMaxStart() const {
  return LaunchStart() + (launch ? kLaunchWidth * numLists : 0);
}

int BarLayout::Width() const {
  return MinMaxStart() + kMinMaxWidth;
}

// The tests run from left to right, so each needs only its section's right edge; their order must
// match the chain of starts.
Hit BarLayout::HitTest(int x) const {
  if (x < kLogoWidth) return Hit{Section::Logo, 0, 0};
  if (control && x < ClockStart()) {
    // Stays within the three entries of kButtons only while kControlPadWidth is at most three
    // times kPadButtonWidth.
    int button = (x - kLogoWidth) / kPadButtonWidth;
    static constexpr Section kButtons[] = {Section::Stop, Section::Control, Section::Go};
    return Hit{kButtons[button], 0, kLogoWidth + kPadButtonWidth * button};
  }
  if (clock && x < VScreenStart()) return Hit{Section::Clock, 0, ClockStart()};
  if (vscreens && x < ViewerStart()) {
    // Screens count from 1 and launch lists from 0; the start given is the whole section's, not
    // the single column's.
    return Hit{Section::VScreen, (x - VScreenStart()) / kVScreenWidth + 1, VScreenStart()};
  }
  if (viewer && x < PrinterStart()) return Hit{Section::Viewer, 0, ViewerStart()};
  if (printer && x < LaunchStart()) return Hit{Section::Printer, 0, PrinterStart()};
  if (launch && x < MinMaxStart()) {
    return Hit{Section::Launch, (x - LaunchStart()) / kLaunchWidth, LaunchStart()};
  }
  if (x < Width()) return Hit{Section::MinMax, 0, MinMaxStart()};
  return Hit{};
}

int BarLayout::LaunchListAt(int x) const {
  if (!launch || x < LaunchStart() || x >= MinMaxStart()) return -1;
  return (x - LaunchStart()) / kLaunchWidth;
}

POINT PadMenuAnchor(const PellagoBar& bar, Section button) {
  // With the bar at X 100, Stop's menu opens at 116, Control's at 132 and Go's at 148.
  int offset = button == Section::Control ? 32 : button == Section::Go ? 48 : 16;
  return POINT{static_cast<int16_t>(bar.Attr.X + offset),
               static_cast<int16_t>(bar.Attr.Y + bar.BmpHeight)};
}

POINT LaunchMenuAnchor(const PellagoBar& bar, int list) {
  int x = BarLayout::Of(bar).LaunchStart() + kLaunchWidth * list;
  return POINT{static_cast<int16_t>(bar.Attr.X + x),
               static_cast<int16_t>(bar.Attr.Y + bar.BmpHeight)};
}

void PellagoBar::SetDim() {
  Attr.W = static_cast<int16_t>(BarLayout::Of(*this).Width());
  Attr.H = BmpHeight;
  // Before the window exists, only Attr takes the new size.
  if (HWindow) SetWindowPos(HWindow, 0, Attr.X, Attr.Y, Attr.W, Attr.H, SWP_NOZORDER);
}
