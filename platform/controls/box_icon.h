// The sign a message box shows for its MB_ICON... style: a red stop, a yellow warning, a blue
// question or information mark.
#pragma once

#include "platform/controls/control.h"
#include "platform/types.h"

namespace platform::controls {

class BoxIcon : public Control {
 public:
  UINT icon = MB_ICONASTERISK;  // the style's MB_ICONMASK part

  void Draw(Painter& painter, bool focused) const override;
};

}  // namespace platform::controls
