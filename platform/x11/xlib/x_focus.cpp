#include "platform/x11/xlib/x_focus.h"

#include <FL/Fl.H>

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

struct Focus {
  std::optional<Window> known;
  Window pending = 0;
  unsigned long sentAt = 0;  // the serial of the bar's last focus request
  bool following = false;
};

Focus& focus() {
  static Focus state;
  return state;
}

// Focus events of grabs tell nothing of where the focus is; NotifyPointer ones are about the
// pointer's window while the focus is PointerRoot; those older than the bar's own request are
// superseded by it.
bool Telling(const XFocusChangeEvent& event) {
  return (event.mode == NotifyNormal || event.mode == NotifyWhileGrabbed) &&
         event.detail != NotifyPointer && event.detail != NotifyPointerRoot &&
         event.detail != NotifyDetailNone && event.serial >= focus().sentAt;
}

bool Follow(const XEvent& event) {
  if (event.type != FocusIn && event.type != FocusOut) return false;
  Focus& state = focus();
  if (state.pending || !Telling(event.xfocus)) return false;
  if (event.type == FocusIn) {
    state.known = event.xfocus.window;
  } else if (event.xfocus.detail != NotifyInferior && state.known == event.xfocus.window) {
    // Gone elsewhere: a FocusIn tells where if the bar follows that window.
    state.known.reset();
  }
  return false;
}

void SendAtTurnEnd(void*) {
  SendPendingFocus();
}

void StartFollowing() {
  Focus& state = focus();
  if (state.following) return;
  state.following = true;
  AddXEventHandler(Follow);
  Fl::add_check(SendAtTurnEnd);
}

}  // namespace

std::optional<Window> KnownFocus() {
  StartFollowing();
  return focus().known;
}

void FocusSoon(Window window) {
  StartFollowing();
  focus().pending = window;
  focus().known = window;
}

void SendPendingFocus() {
  Focus& state = focus();
  if (!state.pending || DisplayLost()) return;
  state.sentAt = NextRequest(XDisplay());
  // A window gone or no longer viewable fails it (BadWindow, BadMatch): the desktop's error
  // handler ignores those, and the focus stays where it was.
  XSetInputFocus(XDisplay(), state.pending, RevertToParent, CurrentTime);
  state.pending = 0;
}

void ForgetFocus() {
  focus().known.reset();
}

}  // namespace platform::x11
