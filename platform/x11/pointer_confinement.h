// ClipCursor on X: a pointer grab confined to one of the bar's windows. The grab reports events
// to the bar as before, so a drag keeps receiving every motion and the release; when the window
// moves, the server keeps the pointer inside it.
#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

class PointerConfinement {
 public:
  void ConfineTo(Window window);
  void Release();
  // The window is going away; a grab on it ends with it.
  void Forget(Window window);
  Window ConfinedTo() const { return window_; }

 private:
  Window window_ = 0;
};

}  // namespace platform::x11
