// The bar's geometry: the sections left to right with their widths, which of them are shown,
// the hit rule that places an x on a section, and the points where the popup menus open.
// Painting, the mouse, the timer, drops and the launch list model all use this and nothing else.
#pragma once

#include "platform/types.h"

enum class Section {
  None,
  Logo,
  Stop,
  Control,
  Go,
  Clock,
  VScreen,
  Viewer,
  Printer,
  Launch,
  MinMax
};

struct Hit {
  Section section = Section::None;
  int index = 0;  // the screen number from 1, or the launch list index from 0
  int start = 0;  // x of the section's left edge (of the whole screen or launch group)
};

constexpr int kLogoWidth = 16;
constexpr int kPadButtonWidth = 16;
constexpr int kControlPadWidth = 48;
constexpr int kClockWidth = 60;
constexpr int kVScreenWidth = 18;
constexpr int kViewerWidth = 24;
constexpr int kPrinterWidth = 24;
constexpr int kLaunchWidth = 48;
constexpr int kMinMaxWidth = 12;

struct BarLayout {
  bool control = true;
  bool clock = true;
  bool vscreens = true;
  bool viewer = true;
  bool printer = true;
  bool launch = true;
  int numVScreens = 3;
  int numLists = 0;

  int ClockStart() const;
  int VScreenStart() const;
  int ViewerStart() const;
  int PrinterStart() const;
  // Where the launch buttons begin: the edge the hit rule has before the launch buttons.
  int LaunchStart() const;
  int MinMaxStart() const;
  int Width() const;

  Hit HitTest(int x) const;
  // The launch list a drop at x files into, or -1 for a new list.
  int LaunchListAt(int x) const;
};
