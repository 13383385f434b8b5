/*
 * Shows a window of whole rows onto a list, kept as the index of the first row in view and the
 * index of the selected one, -1 for none. Key and Pointer pass the user's choices to UserSelects,
 * which clamps, scrolls and calls selected; SetRows and SetSelection change the state without
 * calling it. ScrollTo alone writes the first row in view, so it stays within range of the rows
 * and height of that moment. Sizes are derived from rect and fontSize at each use.
 */
#include "platform/controls/list_box.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>

#include "platform/common/title_search.h"

namespace platform::controls {

namespace {

constexpr int kBorder = 2;

}  // namespace

// The selection is kept by index, not by text, and dropped if the new list is too short. Scrolling
// to the present top clamps it to the new length.
void ListBox::SetRows(const std::vector<std::string>& rows) {
  rows_ = rows;
  if (selection_ >= static_cast<int>(rows_.size())) selection_ = -1;
  ScrollTo(top_);
}

void ListBox::SetSelection(int row) {
  selection_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
  if (selection_ >= 0) KeepInView(selection_);
}

// Never below 1, because VisibleRows and Pointer divide by it.
int ListBox::RowHeight() const {
  return std::max(1, LineHeight(fontSize));
}

// Counts only rows that fit whole: a height of 100 with rows of 15 gives 96 / 15 = 6. At least 1,
// so that paging always moves the view's target.
int ListBox::VisibleRows() const {
  return std::max(1, (rect.h - 2 * kBorder) / RowHeight());
}

bool ListBox::HasScrollBar() const {
  return static_cast<int>(rows_.size()) > VisibleRows();
}

PixelRect ListBox::ScrollBar() const {
  int width = std::max(8, fontSize + 2);
  return PixelRect{rect.Right() - kBorder - width, rect.y + kBorder, width,
                   std::max(1, rect.h - 2 * kBorder)};
}

// Narrower when the bar shows. HasScrollBar depends on the height alone, so this cannot go round
// in a circle.
PixelRect ListBox::RowsArea() const {
  int right = HasScrollBar() ? ScrollBar().x : rect.Right() - kBorder;
  return PixelRect{rect.x + kBorder, rect.y + kBorder, std::max(1, right - rect.x - kBorder),
                   std::max(1, rect.h - 2 * kBorder)};
}

void ListBox::ScrollTo(int top) {
  // The last page is full: 20 rows with 6 visible stop at top 14, and a list that fits stays at 0.
  int last = std::max(0, static_cast<int>(rows_.size()) - VisibleRows());
  top_ = std::clamp(top, 0, last);
}

// Scrolls the least that shows the row: with 6 visible, going down to row 10 makes the top 5, so
// the row is the lowest in view.
void ListBox::KeepInView(int row) {
  if (row < top_) ScrollTo(row);
  if (row >= top_ + VisibleRows()) ScrollTo(row - VisibleRows() + 1);
}

void ListBox::UserSelects(int row) {
  // An empty list would give the clamp an upper bound below its lower one, which std::clamp does
  // not allow.
  if (rows_.empty()) return;
  row = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
  // Comes before the check for a change, so choosing the selected row again still brings it back
  // after the wheel has scrolled it away.
  KeepInView(row);
  if (row == selection_) return;
  selection_ = row;
  if (selected) selected(row);
}

// Needs at least one byte in the text, which Key makes sure of.
void ListBox::SelectRowBeginningWith(const std::string& typed) {
  int row = NextTitleStartingWith(rows_, selection_, typed[0]);
  if (row >= 0) UserSelects(row);
}

void ListBox::Draw(Painter& painter, bool focused) const {
  painter.Fill(rect, background);
  painter.Edge(rect, true);
  PixelRect area = RowsArea();
  painter.Clipped(area, [&] { DrawRows(painter, area, focused); });
  if (HasScrollBar()) DrawScrollBar(painter);
}

void ListBox::DrawRows(Painter& painter, const PixelRect& area, bool focused) const {
  int height = RowHeight();
  // A last row that fits only in part is drawn too; the clip set in Draw cuts it at the border.
  for (int row = top_, y = area.y; row < static_cast<int>(rows_.size()) && y < area.Bottom();
       ++row, y += height) {
    PixelRect line{area.x, y, area.w, height};
    bool chosen = row == selection_;
    if (chosen) painter.Fill(line, colors::kHighlight);
    PixelRect text{line.x + 2, line.y, std::max(1, line.w - 4), line.h};
    painter.Text(text, rows_[row], chosen ? colors::kHighlightText : colors::kText, Align::kLeft);
    if (chosen && focused) painter.FocusMark(line);
  }
  // With nothing selected the focus is marked on the first line, so it can be seen even in an
  // empty list.
  if (focused && selection_ < 0) painter.FocusMark(PixelRect{area.x, area.y, area.w, height});
}

void ListBox::DrawScrollBar(Painter& painter) const {
  PixelRect bar = ScrollBar();
  painter.Fill(bar, colors::kFace);
  int count = static_cast<int>(rows_.size());
  // The thumb's share of the bar is the share of rows in view, but no less than the bar's width.
  // For a bar 96 high and 15 wide with 6 of 24 rows visible it is 24 high; the 72 left over is
  // spread over 18 tops, so top 9 puts it 36 down. Draw calls this only when the rows overflow, so
  // the count is not zero.
  int thumbH = std::max(bar.w, bar.h * VisibleRows() / count);
  int room = bar.h - thumbH;
  int last = std::max(1, count - VisibleRows());
  PixelRect thumb{bar.x, bar.y + room * top_ / last, bar.w, thumbH};
  painter.Fill(thumb, colors::kFace);
  painter.Edge(thumb, false);
}

bool ListBox::Key(const KeyPress& key) {
  if (key.modifiers & (kCtrl | kAlt)) return false;
  int page = VisibleRows();
  int last = static_cast<int>(rows_.size()) - 1;
  switch (key.sym) {
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
      UserSelects(selection_ < 0 ? 0 : selection_ - 1);
      return true;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
      UserSelects(selection_ + 1);
      return true;
    case XKB_KEY_Page_Up:
    case XKB_KEY_KP_Page_Up:
      // Pages move one row less than a full page, so a row of the old view remains: with 6
      // visible, Page Down goes from 0 to 5, then to 10.
      UserSelects(std::max(0, selection_) - page + 1);
      return true;
    case XKB_KEY_Page_Down:
    case XKB_KEY_KP_Page_Down:
      UserSelects(std::max(0, selection_) + page - 1);
      return true;
    case XKB_KEY_Home:
      UserSelects(0);
      return true;
    case XKB_KEY_End:
      UserSelects(last);
      return true;
    default:
      break;
  }
  if (key.text.size() != 1 || static_cast<unsigned char>(key.text[0]) < 0x21) return false;
  SelectRowBeginningWith(key.text);
  return true;
}

bool ListBox::Pointer(const PointerEvent& event) {
  if (event.kind == PointerEvent::Kind::kWheel) {
    // Moves only the view; the selection may scroll out of sight.
    ScrollTo(top_ + event.wheel);
    return true;
  }
  if (event.kind != PointerEvent::Kind::kPress) return true;
  if (HasScrollBar() && ScrollBar().Contains(event.x, event.y)) {
    // Above the middle of the bar a page up, below it a page down.
    bool up = event.y < ScrollBar().y + ScrollBar().h / 2;
    ScrollTo(top_ + (up ? -VisibleRows() : VisibleRows()));
    return true;
  }
  PixelRect area = RowsArea();
  if (!area.Contains(event.x, event.y)) return true;
  // With the area at 12, rows of 15 and top 5, a press at 50 gives 5 + 38 / 15 = row 7. The space
  // under the last row selects nothing.
  int row = top_ + (event.y - area.y) / RowHeight();
  if (row >= static_cast<int>(rows_.size())) return true;
  UserSelects(row);
  if (event.clicks >= 2 && activated) activated(row);
  return true;
}

}  // namespace platform::controls
