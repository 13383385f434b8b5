// Push buttons and check boxes. A press of the pointer holds a button down while the pointer
// stays on it; the release there presses it. Space presses the focused one; its mnemonic presses
// it and leaves the focus where it was, so that Enter still means the default button.
#pragma once

#include <functional>
#include <string>

#include "platform/controls/control.h"

namespace platform::controls {

class ButtonBase : public Control {
 public:
  std::string text;  // UTF-8, with its mnemonic
  Color face = colors::kFace;
  std::function<void()> pressed;

  bool TakesFocus() const override { return true; }
  char Mnemonic() const override;
  bool Choose() override;
  bool Key(const KeyPress& key) override;
  bool Pointer(const PointerEvent& event) override;

 protected:
  bool held_ = false;     // the pointer holds it down, over it
  bool holding_ = false;  // the pointer's press began on it
};

class PushButton : public ButtonBase {
 public:
  bool isDefault = false;

  bool IsDefault() const override { return isDefault; }
  bool IsPushButton() const override { return true; }
  void Draw(Painter& painter, bool focused) const override;
};

class CheckBox : public ButtonBase {
 public:
  bool checked = false;  // what the data says; a press reports, the data decides

  void Draw(Painter& painter, bool focused) const override;
};

}  // namespace platform::controls
