/*
 * Lays out one level of a menu once, in the constructor, and then only draws it and answers
 * questions about points. The rectangles run parallel to the entries, one for each including
 * separators, so an index means the same entry in both. The highlighted and opened indexes are set
 * from outside and read by Draw, which does not check them against Selectable.
 */
#include "platform/controls/menu_pane.h"

#include <algorithm>

#include "platform/layout/mnemonic.h"

namespace platform::controls {

namespace {

// Used without the scale, unlike the other sizes here.
constexpr int kEdge = 2;
constexpr int kTextInset = 12;   // left of an entry's text, and right of the longest one
constexpr int kArrowRoom = 14;   // beside the entries, for a submenu's arrow
constexpr int kItemPadding = 6;  // above and below an entry's line of text
constexpr int kSeparatorHeight = 8;
constexpr int kNarrowest = 60;

}  // namespace

MenuPane::MenuPane(std::vector<MenuEntry> entries, int fontSize, int scale)
    : entries_(std::move(entries)), fontSize_(fontSize), scale_(scale) {
  int line = LineHeight(fontSize_) + kItemPadding * scale_;
  int widest = 0;
  bool arrows = false;
  for (const MenuEntry& entry : entries_) {
    // Measured without the mnemonic's mark, as Draw shows it, so the mark adds no width.
    widest = std::max(widest, TextWidth(layout::WithoutMnemonic(entry.text).text, fontSize_));
    arrows = arrows || entry.opensSubmenu;
  }
  // At scale 1 a widest text of 80 with a submenu gives 80 + 24 + 14 + 4 = 122. The arrow's room
  // is added once for the whole pane, so the entries stay equally wide.
  width_ = std::max(kNarrowest * scale_, widest + 2 * kTextInset * scale_ +
                                             (arrows ? kArrowRoom * scale_ : 0) + 2 * kEdge);
  int y = kEdge;
  for (const MenuEntry& entry : entries_) {
    int h = entry.separator ? kSeparatorHeight * scale_ : line;
    rects_.push_back(PixelRect{kEdge, y, width_ - 2 * kEdge, h});
    y += h;
  }
  height_ = y + kEdge;
}

int MenuPane::EntryAt(int x, int y) const {
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    if (rects_[i].Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

bool MenuPane::Selectable(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(entries_.size())) return false;
  const MenuEntry& at = entries_[static_cast<std::size_t>(entry)];
  return !at.separator && !at.disabled;
}

void MenuPane::Draw(pixels::Image& image) const {
  Painter painter(image, fontSize_);
  PixelRect whole{0, 0, width_, height_};
  painter.Fill(whole, colors::kFace);
  painter.Edge(whole, false);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const MenuEntry& entry = entries_[i];
    const PixelRect& at = rects_[i];
    if (entry.separator) {
      // A dark line with a light one under it looks etched; in a height of 8 they lie 3 and 4
      // pixels down.
      int y = at.y + at.h / 2 - 1;
      painter.Fill(PixelRect{at.x + scale_, y, at.w - 2 * scale_, 1}, colors::kShadow);
      painter.Fill(PixelRect{at.x + scale_, y + 1, at.w - 2 * scale_, 1}, colors::kLight);
      continue;
    }
    // The opened entry stays lit while the highlight is elsewhere, which shows where the submenu
    // belongs.
    bool lit = static_cast<int>(i) == highlighted || static_cast<int>(i) == opened;
    if (lit) painter.Fill(at, colors::kHighlight);
    Color ink = entry.disabled ? colors::kGrayText : lit ? colors::kHighlightText : colors::kText;
    layout::ShownText shown = layout::WithoutMnemonic(entry.text);
    PixelRect text{at.x + kTextInset * scale_, at.y, std::max(1, at.w - kTextInset * scale_), at.h};
    painter.Text(text, shown.text, ink, Align::kLeft, shown.underline);
    if (entry.opensSubmenu) {
      // Scales the arrow with the entry: a height of 20 gives a triangle 5 wide and 10 high,
      // centred on the line.
      double size = at.h / 4.0;
      double x = at.Right() - kTextInset * scale_ + size / 2, y = at.y + at.h / 2.0;
      painter.Draw(pixels::Shape().Polygon({{x, y - size}, {x + size, y}, {x, y + size}}), ink);
    }
  }
}

}  // namespace platform::controls
