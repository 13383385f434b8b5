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

// How close to a monitor's top or bottom edge a window touches that edge.
constexpr int kEdgeTouch = 2;

enum class Edge { kTop, kBottom };

// The edge of its monitor a window reserves a strip of: the top edge when it is wholly on a
// monitor within kEdgeTouch of that monitor's top edge, else the bottom edge when it is that
// close to the bottom edge. A window that touches neither edge, or stands on no monitor,
// reserves nothing.
struct EdgeTouch {
  ScreenRect monitor;
  Edge edge = Edge::kTop;
  // How far the strip reaches into the monitor from its edge: to the window's far side.
  int Depth(const ScreenRect& window) const {
    return edge == Edge::kTop ? window.Bottom() - monitor.y : monitor.Bottom() - window.y;
  }
};
std::optional<EdgeTouch> TouchedEdge(const ScreenRect& window, const Monitors& monitors);

// _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the start and end of each strip
// (left_start_y, left_end_y, right_start_y, right_end_y, top_start_x, top_end_x,
// bottom_start_x, bottom_end_x).
using Strut = std::array<long, 12>;

// The strip a window reserves (TouchedEdge) as X11 names it: from the root's top down to its
// bottom at a top edge, from the root's bottom up to its top at a bottom edge, across the
// window's own width.
std::optional<Strut> EdgeStrut(const ScreenRect& window, const Monitors& monitors, int rootHeight);

}  // namespace platform
