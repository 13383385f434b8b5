#include "platform/x11/dialogs/destroyed_windows.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

void CloseGone(void* data) {
  auto* window = static_cast<Fl_Window*>(data);
  // Only a window FLTK still has: one it hid meanwhile has nothing left to close.
  bool known = false;
  for (Fl_Window* shown = Fl::first_window(); shown; shown = Fl::next_window(shown)) {
    known = known || shown == window;
  }
  if (!known) return;
  if (window->menu_window()) {
    Fl::e_keysym = FL_Escape;
    window->handle(FL_KEYBOARD);
  } else {
    // The requests FLTK makes for the window that is gone fail with errors the error handler
    // passes over.
    window->hide();
  }
}

// A DestroyNotify about a window FLTK still shows came from another program: FLTK destroys a
// window only as it hides it, and forgets it first.
bool OnEvent(const XEvent& event) {
  if (event.type != DestroyNotify || event.xdestroywindow.event != event.xdestroywindow.window) {
    return false;
  }
  Fl_Window* window = fl_find(event.xdestroywindow.window);
  if (!window || !(window->modal() || window->menu_window())) return false;
  // Closed from the loop, not from inside the event's dispatch.
  Fl::add_timeout(0.0, CloseGone, window);
  return true;
}

}  // namespace

void SurviveDestroyedWindows() {
  static bool added = false;
  if (added) return;
  added = true;
  AddXEventHandler(OnEvent);
}

}  // namespace platform::x11
