// Where a pane of a popup menu opens, as an xdg_positioner is told it: a rectangle of the parent
// surface, the point of it the pane hangs from, the way it grows from there and how the
// compositor may move it where it would leave the output. The values are the protocol's.
#pragma once

#include <cstdint>

#include "platform/layout/pixel_rect.h"

namespace platform::controls {

// xdg_positioner's anchor and gravity.
enum class Edge : uint32_t { kTopLeft = 5, kBottomLeft = 6, kTopRight = 7, kBottomRight = 8 };
// xdg_positioner's constraint adjustments, or-ed.
constexpr uint32_t kSlideX = 1;
constexpr uint32_t kSlideY = 2;
constexpr uint32_t kFlipX = 4;
constexpr uint32_t kFlipY = 8;

struct PanePlacement {
  int w = 0, h = 0;              // the pane's size
  layout::PixelRect anchorRect;  // in the parent surface's pixels
  Edge anchor = Edge::kBottomLeft;
  Edge gravity = Edge::kBottomRight;
  uint32_t adjustment = 0;
};

// The menu's own pane, opened from the bar: hung at the anchor (the bottom-left corner of the
// button, in the bar surface's pixels) below the bar's strip; where it does not fit below, flipped
// above the bar; slid left or right to stay on the output.
PanePlacement MenuPlacement(int w, int h, int anchorX, int anchorY, int barHeight);

// A submenu's pane: beside the entry it opens from (in the parent pane's pixels), its top at the
// entry's, flipped to the left where it does not fit at the right, slid up to stay on the output.
PanePlacement SubmenuPlacement(int w, int h, const layout::PixelRect& entry);

}  // namespace platform::controls
