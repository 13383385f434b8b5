// Rectangles on the screen and the monitors they stand on: which monitor holds a window, where
// a window goes so that it is wholly on one, and the strip a window at a monitor's top or
// bottom edge reserves. Screen pixels, in the root window's coordinates.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/common/placement.h"

namespace platform {

using Monitors = std::vector<ScreenRect>;

// The first monitor the box lies wholly on, or null.
const ScreenRect* MonitorHolding(const ScreenRect& box, const Monitors& monitors);

// The monitor a box belongs to: the one it overlaps most, else the nearest one (by the gap
// between the box and the monitor). Null without monitors.
const ScreenRect* NearestMonitor(const ScreenRect& box, const Monitors& monitors);

// Where the box stands so that it is wholly on a monitor: where it is when it is, else moved
// the least way onto its nearest monitor (to the monitor's left or top edge where it is wider
// or higher than the monitor). Without monitors the box stays where it is.
ScreenRect Reachable(const ScreenRect& box, const Monitors& monitors);

// _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the start and end of each strip
// (left_start_y, left_end_y, right_start_y, right_end_y, top_start_x, top_end_x,
// bottom_start_x, bottom_end_x).
using Strut = std::array<long, 12>;

// How close to a monitor's top or bottom edge a window touches that edge.
constexpr int kEdgeTouch = 2;

// The strip a window reserves: from the root's top down to its bottom when it is wholly on a
// monitor within kEdgeTouch of that monitor's top edge, from the root's bottom up to its top
// when it touches the bottom edge, across the window's own width. A window that touches
// neither edge, or stands on no monitor, reserves nothing.
std::optional<Strut> EdgeStrut(const ScreenRect& window, const Monitors& monitors, int rootHeight);

}  // namespace platform
