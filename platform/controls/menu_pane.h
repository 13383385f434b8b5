// One open level of a popup menu: its entries one under another on a raised face, the
// highlighted one in the selection colours, a disabled one grey, a separator as an etched line,
// an arrow beside an entry that opens a submenu.
#pragma once

#include <vector>

#include "platform/controls/menu_entries.h"
#include "platform/controls/painter.h"

namespace platform::controls {

class MenuPane {
 public:
  MenuPane(std::vector<MenuEntry> entries, int fontSize, int scale);

  const std::vector<MenuEntry>& entries() const { return entries_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The entry's rectangle in the pane.
  const PixelRect& RectOf(int entry) const { return rects_[static_cast<std::size_t>(entry)]; }
  // The entry under the point, -1 for none (the edge, or outside).
  int EntryAt(int x, int y) const;
  // True for an entry that can be highlighted: neither a separator nor disabled.
  bool Selectable(int entry) const;

  int highlighted = -1;
  // The entry whose submenu is open beside it, -1 for none.
  int opened = -1;

  void Draw(pixels::Image& image) const;

 private:
  std::vector<MenuEntry> entries_;
  std::vector<PixelRect> rects_;
  int fontSize_, scale_;
  int width_ = 0, height_ = 0;
};

}  // namespace platform::controls
