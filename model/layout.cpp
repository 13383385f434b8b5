/*
 * Computes the bar's section edges as a chain: each start is the previous section's start plus
 * that section's width, or plus nothing when it is hidden. HitTest compares x with the same edges
 * from left to right, so both follow any change of a width or flag.
 */
#include "model/layout.h"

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

Hit BarLayout::HitTest(int x) const {
  if (x < kLogoWidth) return Hit{Section::Logo, 0, 0};
  if (control && x < ClockStart()) {
    // x from 16 to 31 gives button 0, 32 to 47 button 1 and 48 to 63 button 2. The pad must stay
    // three buttons wide, or the index leaves kButtons.
    int button = (x - kLogoWidth) / kPadButtonWidth;
    static constexpr Section kButtons[] = {Section::Stop, Section::Control, Section::Go};
    return Hit{kButtons[button], 0, kLogoWidth + kPadButtonWidth * button};
  }
  if (clock && x < VScreenStart()) return Hit{Section::Clock, 0, ClockStart()};
  if (vscreens && x < ViewerStart()) {
    // With the pad and clock shown the screens start at 124, so x = 145 gives 21 / 18 + 1 = 2.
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
