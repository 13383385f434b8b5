/*
 * Confines the pointer with an active grab on the same window it is confined to. The window's id
 * is kept only when the grab succeeds, and Release does nothing without one.
 */
#include "platform/x11/pointer_confinement.h"

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

void PointerConfinement::ConfineTo(Window window) {
  if (!window) return;
  constexpr unsigned kEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  int result = XGrabPointer(XDisplay(), window, True, kEvents, GrabModeAsync, GrabModeAsync, window,
                            None, CurrentTime);
  window_ = result == GrabSuccess ? window : 0;
  XFlush(XDisplay());
}

void PointerConfinement::Release() {
  if (!window_) return;
  window_ = 0;
  XUngrabPointer(XDisplay(), CurrentTime);
  // Without the flush the ungrab could wait in Xlib's buffer while the pointer stays confined.
  XFlush(XDisplay());
}

void PointerConfinement::Forget(Window window) {
  if (window && window == window_) Release();
}

}  // namespace platform::x11
