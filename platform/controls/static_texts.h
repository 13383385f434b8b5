// The controls that only show: a label (its mnemonic moves the focus to the control after it)
// and a frame, a black line around a group.
#pragma once

#include <optional>
#include <string>

#include "platform/controls/control.h"

namespace platform::controls {

class Label : public Control {
 public:
  std::string text;  // UTF-8, with its mnemonic
  Color color = colors::kText;
  std::optional<Color> background;  // none: the window's face shows through
  bool rightAligned = false;
  bool wraps = false;

  char Mnemonic() const override;
  void Draw(Painter& painter, bool focused) const override;
};

class Frame : public Control {
 public:
  void Draw(Painter& painter, bool focused) const override;
};

}  // namespace platform::controls
