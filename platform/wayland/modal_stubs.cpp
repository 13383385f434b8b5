// The places where menus (xdg_popup of the bar's surface), message boxes, prompts, dialogs and
// drops plug into the Wayland desktop. Until they are built, each answers as a user who
// dismisses it would: no menu item, the box's default button, a cancelled prompt or dialog;
// a box's text goes to stderr so that it is not lost.
#include <cstdio>

#include "platform/common/host_text.h"
#include "platform/wayland/wayland_desktop.h"
#include "platform/win16.h"

namespace platform::wayland {

namespace {

// The first button is the default one, as Enter presses it.
int DefaultAnswer(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_YESNO:
      return IDYES;
    default:
      return IDOK;
  }
}

}  // namespace

int WaylandDesktop::MessageBox(HWND, const std::string& text, const std::string& caption,
                               UINT style) {
  std::fprintf(stderr, "pellago: %s: %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
  return DefaultAnswer(style);
}

UINT WaylandDesktop::TrackPopupMenu(HMENU, int, int, HWND) {
  return 0;
}

bool WaylandDesktop::RunInputDialog(InputRequest&) {
  return false;
}

int WaylandDesktop::RunDialog(HWND) {
  return IDCANCEL;
}

void WaylandDesktop::DragAcceptFiles(HWND, bool) {}

}  // namespace platform::wayland
