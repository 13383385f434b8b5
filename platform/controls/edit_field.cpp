/*
 * Keeps one line of UTF-8 text and two byte offsets into it, a caret and an anchor, whose span is
 * the selection. Key and Pointer turn input into caret moves or edits. A user's edit goes through
 * EraseSelection, then KeepCaretInView, then Changed, while SetText does not call the callback.
 * The scroll offset is worked out from rect and fontSize as they are at that moment, so a later
 * change to either shows only after the next caret move or edit.
 */
#include "platform/controls/edit_field.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>

#include "platform/common/host_text.h"
#include "platform/host/control_chars.h"

namespace platform::controls {

namespace {

constexpr int kInset = 3;

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in "é" (C3 A9), A9 masked
// with C0 gives 80, C3 gives C0.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps over one whole character, so the caret never stops inside it: in "aé" offset 1 goes to 2,
// finds a continuation byte and ends at 3.
std::size_t NextBoundary(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && IsContinuation(text[at])) ++at;
  return at;
}

std::size_t PreviousBoundary(const std::string& text, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(text[at])) --at;
  return at;
}

}  // namespace

// Takes the text as given, neither cleaned nor cut to the limit, so it can be longer than the
// limit; Insert allows for that.
void EditField::SetText(const std::string& text) {
  text_ = text;
  caret_ = anchor_ = text_.size();
  KeepCaretInView();
}

void EditField::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
  KeepCaretInView();
}

std::string EditField::Selected() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Focus from a press selects nothing here, because the form hands the same press to Pointer next,
// which places the caret.
void EditField::FocusArrived(bool byKeyboard) {
  if (byKeyboard) SelectAll();
}

PixelRect EditField::TextArea() const {
  return PixelRect{rect.x + kInset, rect.y + 1, std::max(1, rect.w - 2 * kInset),
                   std::max(1, rect.h - 2)};
}

void EditField::Draw(Painter& painter, bool focused) const {
  painter.Fill(rect, background);
  painter.Edge(rect, true);
  PixelRect area = TextArea();
  painter.Text(area, text_, colors::kText, Align::kLeft, -1, scroll_);
  // The selected part is drawn a second time over the plain text, with the same area and scroll so
  // that the letters coincide, and clipped to the selection. With the area at 10, a scroll of 20
  // and a selection from 5 to 50 pixels, the span -5 to 40 is cut to 10 to 40.
  if (SelectionStart() != SelectionEnd()) {
    int from = area.x - scroll_ + OffsetX(text_, fontSize, static_cast<int>(SelectionStart()));
    int to = area.x - scroll_ + OffsetX(text_, fontSize, static_cast<int>(SelectionEnd()));
    from = std::max(from, area.x);
    to = std::min(to, area.Right());
    if (to > from) {
      PixelRect selected{from, area.y, to - from, area.h};
      painter.Clipped(selected, [&] {
        painter.Fill(selected, colors::kHighlight);
        painter.Text(area, text_, colors::kHighlightText, Align::kLeft, -1, scroll_);
      });
    }
  }
  if (focused) {
    int x = area.x - scroll_ + OffsetX(text_, fontSize, static_cast<int>(caret_));
    painter.Fill(PixelRect{x, area.y + 1, 1, std::max(1, area.h - 2)}, colors::kText);
  }
}

void EditField::MoveCaret(std::size_t to, bool extend) {
  caret_ = std::min(to, text_.size());
  if (!extend) anchor_ = caret_;
  KeepCaretInView();
}

// Leaves the scroll and the callback to its callers, which may still insert text. The start is
// taken first because both ends change with the caret and anchor.
void EditField::EraseSelection() {
  std::size_t start = SelectionStart();
  text_.erase(start, SelectionEnd() - start);
  caret_ = anchor_ = start;
}

void EditField::Insert(const std::string& typed) {
  std::string clean = WithoutControlChars(ToUtf8(typed));
  bool selection = SelectionStart() != SelectionEnd();
  EraseSelection();
  // Measured after the erase, so replaced bytes count as free: with a limit of 10 and 4 of 10
  // bytes selected, 4 may enter. The comparison keeps the unsigned subtraction from wrapping when
  // the text is already over the limit.
  std::size_t room = limit > text_.size() ? limit - text_.size() : 0;
  clean = CutToBytes(clean, room);
  // With a selection the erase alone has changed the text, so even an empty insertion must go on
  // to report it.
  if (clean.empty() && !selection) return;  // nothing changed
  text_.insert(caret_, clean);
  caret_ = anchor_ = caret_ + clean.size();
  KeepCaretInView();
  Changed();
}

void EditField::Changed() {
  if (changed) changed();
}

// Scrolls just far enough to show the caret's one-pixel column. With a width of 100 and the caret
// at 150, the scroll becomes 51 and the caret stands in the last column, 99. The final clamp
// allows that one extra pixel past the text's end.
void EditField::KeepCaretInView() {
  int width = TextArea().w;
  int x = OffsetX(text_, fontSize, static_cast<int>(caret_));
  if (x - scroll_ > width - 1) scroll_ = x - width + 1;
  if (x < scroll_) scroll_ = x;
  // No empty room at the right while the text could fill it.
  int whole = TextWidth(text_, fontSize);
  scroll_ = std::max(0, std::min(scroll_, std::max(0, whole - width + 1)));
}

bool EditField::Key(const KeyPress& key) {
  bool shift = key.modifiers & kShift;
  bool ctrl = key.modifiers & kCtrl;
  bool selection = SelectionStart() != SelectionEnd();
  switch (key.sym) {
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
      // Without Shift an arrow drops the selection and goes to its edge rather than one character
      // on from the caret.
      MoveCaret(!shift && selection ? SelectionStart() : PreviousBoundary(text_, caret_), shift);
      return true;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
      MoveCaret(!shift && selection ? SelectionEnd() : NextBoundary(text_, caret_), shift);
      return true;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
      MoveCaret(0, shift);
      return true;
    case XKB_KEY_End:
    case XKB_KEY_KP_End:
      MoveCaret(text_.size(), shift);
      return true;
    case XKB_KEY_BackSpace:
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete:
      // With nothing selected, the neighbouring character is selected by moving the anchor, so one
      // erase serves both cases. At either end of the text the anchor does not move: the key
      // counts as used, but no change is reported.
      if (!selection) {
        if (key.sym == XKB_KEY_BackSpace) {
          anchor_ = PreviousBoundary(text_, caret_);
        } else {
          anchor_ = NextBoundary(text_, caret_);
        }
        if (anchor_ == caret_) return true;
      }
      EraseSelection();
      KeepCaretInView();
      Changed();
      return true;
    case XKB_KEY_Insert:
      if (shift && clipboard) Insert(clipboard->Paste());
      return shift;
    default:
      break;
  }
  if (ctrl) {
    switch (key.sym) {
      case XKB_KEY_a:
      case XKB_KEY_A:
        SelectAll();
        return true;
      case XKB_KEY_c:
      case XKB_KEY_C:
        if (clipboard && selection) clipboard->Copy(Selected());
        return true;
      case XKB_KEY_x:
      case XKB_KEY_X:
        if (clipboard && selection) {
          clipboard->Copy(Selected());
          EraseSelection();
          KeepCaretInView();
          Changed();
        }
        return true;
      case XKB_KEY_v:
      case XKB_KEY_V:
        if (clipboard) Insert(clipboard->Paste());
        return true;
      default:
        // Other Ctrl combinations go back to the caller unused, so their text is never typed into
        // the field.
        return false;
    }
  }
  if (key.modifiers & kAlt) return false;
  if (key.text.empty() || HasControlChars(key.text)) return false;
  Insert(key.text);
  return true;
}

// Adding the scroll turns a window position into one in the whole text. A drag left of the area
// thus reaches text scrolled out of view, and MoveCaret then scrolls to it.
std::size_t EditField::OffsetAtX(int x) const {
  int within = x - TextArea().x + scroll_;
  return static_cast<std::size_t>(OffsetAt(text_, fontSize, std::max(0, within)));
}

bool EditField::Pointer(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::kPress:
      // Returns before a drag begins, so small movements during the double click do not shrink the
      // selection.
      if (event.clicks >= 2) {
        SelectAll();
        return true;
      }
      dragging_ = true;
      MoveCaret(OffsetAtX(event.x), false);
      return true;
    case PointerEvent::Kind::kMotion:
      if (!dragging_) return false;
      MoveCaret(OffsetAtX(event.x), true);
      return true;
    case PointerEvent::Kind::kRelease:
      dragging_ = false;
      return true;
    case PointerEvent::Kind::kWheel:
      return false;
  }
  return false;
}

}  // namespace platform::controls
