// A window's worth of the desktop's own controls: draws them on a face, keeps the keyboard
// focus and routes keys and the pointer.
//
// Keys go to the focused control first, except Tab and Shift+Tab, which move the focus through
// the controls that take it in the order they were added, and Enter and Esc. Enter presses the
// focused push button, or else the default one; Esc calls escape. A key the focused control
// does not use is a mnemonic: with Alt, or alone outside a control that takes text, it presses
// the button or check box with that letter or moves the focus to the control after the label
// with it. A press goes to the control under the pointer, which takes the focus, and every
// pointer event after it goes there until the release; the wheel goes to the control under the
// pointer.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/control.h"

namespace platform::controls {

class Form {
 public:
  Form(int width, int height, int fontSize) : width_(width), height_(height), fontSize_(fontSize) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int fontSize() const { return fontSize_; }
  Color face = colors::kFace;
  // Replaces what Enter does (the default: the focused push button, or the default button).
  std::function<void()> enter;
  std::function<void()> escape;
  // The focus moved to another control, by the user.
  std::function<void(Control&)> focusMoved;

  template <typename T>
  T& Add(std::unique_ptr<T> control) {
    T& added = *control;
    controls_.push_back(std::move(control));
    if (!focus_ && added.TakesFocus()) focus_ = &added;
    return added;
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  Control* focus() const { return focus_; }
  // Moves the focus as the program does: nothing is told.
  void SetFocus(Control* control) { focus_ = control; }

  void Draw(pixels::Image& image) const;
  bool Key(const KeyPress& key);
  bool Pointer(const PointerEvent& event);

 private:
  void MoveFocus(Control* to, bool byKeyboard);
  void Tab(bool backwards);
  bool PressEnter();
  bool PressMnemonic(char letter);
  Control* ControlAt(int x, int y) const;

  int width_, height_, fontSize_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  Control* captured_ = nullptr;  // the control a press began on, until the release
};

}  // namespace platform::controls
