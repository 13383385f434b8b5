#include "platform/controls/menu_placement.h"

#include <algorithm>

namespace platform::controls {

PanePlacement MenuPlacement(int w, int h, int anchorX, int anchorY, int barHeight) {
  // The rectangle runs from the bar's top to below the anchor, so that the flipped pane ends
  // at the bar's top and never covers it.
  int bottom = std::max({anchorY, barHeight, 1});
  return PanePlacement{w,
                       h,
                       layout::PixelRect{anchorX, 0, 1, bottom},
                       Edge::kBottomLeft,
                       Edge::kBottomRight,
                       kFlipY | kSlideX};
}

PanePlacement SubmenuPlacement(int w, int h, const layout::PixelRect& entry) {
  return PanePlacement{w, h, entry, Edge::kTopRight, Edge::kBottomRight, kFlipX | kSlideY};
}

}  // namespace platform::controls
