// A list of rows, one of them selected, scrolled a row at a time. Up, Down, Page Up, Page Down,
// Home and End move the selection; a letter selects the next row that begins with it, as the
// desktop's lists do (it is never a mnemonic of another control there). A press selects the row
// under the pointer, a double click activates it, the wheel scrolls; a bar at the right shows
// and moves what is in view when the rows do not all fit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/control.h"

namespace platform::controls {

class ListBox : public Control {
 public:
  Color background = colors::kWindow;
  int fontSize = 13;
  std::function<void(int row)> selected;   // the user selected another row
  std::function<void(int row)> activated;  // a double click on a row

  const std::vector<std::string>& rows() const { return rows_; }
  int selection() const { return selection_; }
  int top() const { return top_; }
  // The program's rows and selection; the selection is scrolled into view.
  void SetRows(const std::vector<std::string>& rows);
  void SetSelection(int row);
  int RowHeight() const;
  int VisibleRows() const;

  bool TakesFocus() const override { return true; }
  bool TakesText() const override { return true; }
  void Draw(Painter& painter, bool focused) const override;
  bool Key(const KeyPress& key) override;
  bool Pointer(const PointerEvent& event) override;

 private:
  bool HasScrollBar() const;
  PixelRect RowsArea() const;
  PixelRect ScrollBar() const;
  void ScrollTo(int top);
  void KeepInView(int row);
  // Selects the row as the user does: tells when it changed.
  void UserSelects(int row);
  void SelectRowBeginningWith(const std::string& typed);
  void DrawRows(Painter& painter, const PixelRect& area, bool focused) const;
  void DrawScrollBar(Painter& painter) const;

  std::vector<std::string> rows_;
  int selection_ = -1;
  int top_ = 0;  // the first row in view
};

}  // namespace platform::controls
