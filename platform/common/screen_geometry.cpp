/*
 * Relates a window's rectangle to the list of monitors. Finding the monitor that wholly holds the
 * window comes first; overlap and then distance choose one when none does. Moving a window onto a
 * monitor and reserving an edge strip both build on these searches.
 */
#include "platform/common/screen_geometry.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

long long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
  long long w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
  long long h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
  // Both sides are tested because two negative ones, from boxes apart on both axes, would multiply
  // to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

// The squared gap between two boxes that do not overlap; 0 for touching ones.
long long GapSquared(const ScreenRect& a, const ScreenRect& b) {
  // At most one of the two differences is positive, depending on which box lies further along; 0
  // wins when the spans meet.
  long long dx = std::max({0, b.x - a.Right(), a.x - b.Right()});
  long long dy = std::max({0, b.y - a.Bottom(), a.y - b.Bottom()});
  return dx * dx + dy * dy;
}

// The place along one axis that puts [start, start + size) inside [low, low + room).
int Within(int start, int size, int low, int room) {
  // This also keeps the clamp below valid, as its upper bound would fall under low for a larger
  // size.
  if (size >= room) return low;
  return std::clamp(start, low, low + room - size);
}

}  // namespace

// The result points into the caller's list, so it holds only while that list is unchanged.
const ScreenRect* MonitorHolding(const ScreenRect& box, const Monitors& monitors) {
  for (const ScreenRect& monitor : monitors) {
    if (monitor.Contains(box)) return &monitor;
  }
  return nullptr;
}

const ScreenRect* NearestMonitor(const ScreenRect& box, const Monitors& monitors) {
  const ScreenRect* best = nullptr;
  long long bestOverlap = 0;
  long long bestGap = std::numeric_limits<long long>::max();
  for (const ScreenRect& monitor : monitors) {
    long long overlap = OverlapArea(box, monitor);
    long long gap = overlap ? 0 : GapSquared(box, monitor);
    // Gaps count only until some monitor overlaps the box. Both comparisons are strict, so the
    // earlier monitor in the list wins a tie.
    if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && gap < bestGap)) {
      best = &monitor;
      bestOverlap = overlap;
      bestGap = gap;
    }
  }
  return best;
}

ScreenRect Reachable(const ScreenRect& box, const Monitors& monitors) {
  if (MonitorHolding(box, monitors)) return box;
  const ScreenRect* monitor = NearestMonitor(box, monitors);
  if (!monitor) return box;
  // A 100-pixel box at x 1900 on a monitor spanning 0 to 1920 moves to x 1820; its size never
  // changes.
  return ScreenRect{Within(box.x, box.w, monitor->x, monitor->w),
                    Within(box.y, box.h, monitor->y, monitor->h), box.w, box.h};
}

std::optional<EdgeTouch> TouchedEdge(const ScreenRect& window, const Monitors& monitors) {
  const ScreenRect* monitor = MonitorHolding(window, monitors);
  if (!monitor || window.w <= 0 || window.h <= 0) return std::nullopt;
  // The window lies wholly on the monitor, so the distance is never negative. The top is tested
  // first and wins when both edges are close.
  if (window.y - monitor->y <= kEdgeTouch) return EdgeTouch{*monitor, Edge::kTop};
  if (monitor->Bottom() - window.Bottom() <= kEdgeTouch) return EdgeTouch{*monitor, Edge::kBottom};
  return std::nullopt;
}

std::optional<Strut> EdgeStrut(const ScreenRect& window, const Monitors& monitors, int rootHeight) {
  std::optional<EdgeTouch> touch = TouchedEdge(window, monitors);
  if (!touch) return std::nullopt;
  Strut strut{};
  if (touch->edge == Edge::kTop) {
    // Measured from the root's top, not the monitor's: an 18-pixel window at the top of a monitor
    // starting at y 1080 gives 1098.
    strut[2] = window.Bottom();
    strut[8] = window.x;
    // The end is the last pixel covered, so x 0 and width 1920 give 1919.
    strut[9] = window.Right() - 1;
  } else {
    strut[3] = rootHeight - window.y;
    strut[10] = window.x;
    strut[11] = window.Right() - 1;
  }
  return strut;
}

}  // namespace platform
