/*
 * Adapts FLTK's widgets to the keyboard rules of a dialog. Each handle() lets the FLTK class do
 * its work and corrects the outcome, or takes the key before FLTK sees it. The return value
 * matters throughout: 0 lets a key travel on to the dialog, 1 ends it here.
 */
#include "platform/x11/dialogs/control_widgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/host/control_chars.h"

namespace platform::x11 {

namespace {

// A key that types text, without Alt or Ctrl (those are the dialog's).
bool TypedText() {
  const char* typed = Fl::event_text();
  if (Fl::event_state() & (FL_ALT | FL_CTRL | FL_META) || !typed || !typed[0]) return false;
  auto first = static_cast<unsigned char>(typed[0]);
  // A byte from 0x80 up begins a character outside ASCII in UTF-8, which isprint() cannot judge.
  return first >= 0x80 || std::isprint(first);
}

}  // namespace

LabelBox::LabelBox(int x, int y, int w, int h, bool mnemonic) : Fl_Box(x, y, w, h) {
  if (mnemonic) set_flag(SHORTCUT_LABEL);
}

int PushButton::handle(int event) {
  if (event != FL_SHORTCUT) return Fl_Button::handle(event);
  Fl_Widget* focused = Fl::focus();
  int used = Fl_Button::handle(event);
  // Fl_Button takes the focus when its shortcut fires. It is given back only if the button still
  // has it, so a focus the callback moved elsewhere stays there.
  if (used && focused && Fl::focus() == this) Fl::focus(focused);
  return used;
}

void PushButton::draw() {
  Fl_Button::draw();
  if (default_) {
    fl_color(FL_BLACK);
    fl_rect(x(), y(), w(), h());
  }
}

int OneLineInput::handle(int event) {
  int used = Fl_Input::handle(event);
  if (event != FL_PASTE && event != FL_KEYBOARD) return used;
  std::string_view text(value(), static_cast<std::size_t>(size()));
  if (!platform::HasControlChars(text)) return used;
  // Control characters are single bytes in UTF-8: the cursor moves back by those before it.
  std::size_t cursor = static_cast<std::size_t>(position());
  // Counted before value() replaces the buffer that text looks into. With "ab\ncd" and the cursor
  // at 4, the first four bytes clean to "abc", so the cursor goes to 3.
  std::size_t before = platform::WithoutControlChars(text.substr(0, cursor)).size();
  value(platform::WithoutControlChars(text).c_str());
  position(static_cast<int>(before));
  return used;
}

int EditView::handle(int event) {
  int used = OneLineInput::handle(event);
  if (event == FL_FOCUS && selectAll_) {
    selectAll_ = false;
    // Cursor at the end and mark at 0 select the whole text. This follows the base class's own
    // focus handling and happens once, so a later return keeps the user's selection.
    position(size(), 0);
  }
  return used;
}

int ListView::handle(int event) {
  if (event == FL_KEYBOARD) {
    int key = Fl::event_key();
    if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape) return 0;
    // The character counts as used even when no row matches, or it would go on as a shortcut.
    if (TypedText()) {
      SelectRowBeginningWith(Fl::event_text()[0]);
      return 1;
    }
  }
  return Fl_Hold_Browser::handle(event);
}

void ListView::SelectRowBeginningWith(char typed) {
  int letter = std::tolower(static_cast<unsigned char>(typed));
  int lines = size();
  for (int step = 1; step <= lines; ++step) {
    int line = (value() - 1 + step) % lines + 1;  // after the selected one, round to it
    const char* row = text(line);
    if (row && std::tolower(static_cast<unsigned char>(row[0])) == letter) {
      value(line);
      make_visible(line);
      // value() does not run the callback by itself, so the dialog would not learn of the new row.
      do_callback();
      return;
    }
  }
}

}  // namespace platform::x11
