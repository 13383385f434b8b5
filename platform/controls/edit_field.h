// A one-line edit: the text with a caret and a selection, scrolled to keep the caret in view.
// Keys: the arrows, Home and End move the caret (with Shift they extend the selection),
// Backspace and Delete remove, Ctrl+A selects all, Ctrl+C, Ctrl+X and Ctrl+V (and Shift+Insert)
// copy, cut and paste through the clipboard; typed text replaces the selection. A line break or
// other control character, typed or pasted, never enters it (a tab becomes a space), and the text
// never grows past its limit. The pointer places the caret, drags a selection, and a double
// click selects all.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "platform/controls/control.h"

namespace platform::controls {

class EditField : public Control {
 public:
  Color background = colors::kWindow;
  int fontSize = 13;
  std::size_t limit = std::numeric_limits<std::size_t>::max();  // the most bytes it holds
  Clipboard* clipboard = nullptr;
  std::function<void()> changed;  // the user changed the text

  const std::string& text() const { return text_; }
  // The program's text: the caret goes to its end, nothing selected.
  void SetText(const std::string& text);
  void SelectAll();
  std::size_t caret() const { return caret_; }
  // The selection as [start, end) byte offsets; empty when start == end.
  std::size_t SelectionStart() const { return std::min(caret_, anchor_); }
  std::size_t SelectionEnd() const { return std::max(caret_, anchor_); }
  std::string Selected() const;

  bool TakesFocus() const override { return true; }
  bool TakesText() const override { return true; }
  void FocusArrived(bool byKeyboard) override;
  void Draw(Painter& painter, bool focused) const override;
  bool Key(const KeyPress& key) override;
  bool Pointer(const PointerEvent& event) override;

 private:
  PixelRect TextArea() const;
  void MoveCaret(std::size_t to, bool extend);
  // Replaces the selection with the text, cleaned and cut to the limit.
  void Insert(const std::string& typed);
  void EraseSelection();
  void Changed();
  void KeepCaretInView();
  std::size_t OffsetAtX(int x) const;

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;  // the selection's other end
  int scroll_ = 0;          // pixels of the text scrolled out at the left
  bool dragging_ = false;
};

}  // namespace platform::controls
