// The FLTK widgets of a dialog's controls where FLTK's own do not behave as the desktop's
// controls do.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>

namespace platform::x11 {

// A label that underlines its mnemonic, as buttons do.
class LabelBox : public Fl_Box {
 public:
  LabelBox(int x, int y, int w, int h, bool mnemonic);
};

// A push button; the default one has a dark outline. Its mnemonic clicks it and leaves the
// keyboard focus where it was, so that Enter still means the default button.
class PushButton : public Fl_Button {
 public:
  PushButton(int x, int y, int w, int h, bool isDefault)
      : Fl_Button(x, y, w, h), default_(isDefault) {}
  int handle(int event) override;
  void draw() override;

 private:
  bool default_;
};

// A one-line field: a line break or other control character, pasted or typed, never enters it
// (FLTK's own one-line input keeps pasted line breaks).
class OneLineInput : public Fl_Input {
 public:
  using Fl_Input::Fl_Input;
  int handle(int event) override;
};

// An edit. The one a dialog opens with has its text selected when the focus first arrives, so
// that typing replaces it, as moving there with Tab does.
class EditView : public OneLineInput {
 public:
  EditView(int x, int y, int w, int h, bool opensDialog)
      : OneLineInput(x, y, w, h), selectAll_(opensDialog) {}
  int handle(int event) override;

 private:
  bool selectAll_;
};

// A list box leaves Enter and Esc to its dialog. A character typed into it selects the next row
// that begins with it, as the desktop's lists do: it never reaches the dialog as the mnemonic of
// a button (a "d" typed to find a row must not press "&Delete").
class ListView : public Fl_Hold_Browser {
 public:
  using Fl_Hold_Browser::Fl_Hold_Browser;
  int handle(int event) override;

 private:
  void SelectRowBeginningWith(char typed);
};

}  // namespace platform::x11
