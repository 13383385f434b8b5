#include "platform/x11/drops/file_drops.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <string_view>
#include <utility>

#include "platform/desktop_state.h"
#include "platform/uri_list.h"
#include "platform/x11/bar_window.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"

namespace platform::x11 {

namespace {

// The drag over the program's windows: a display runs one drag at a time. FLTK says where the
// pointer is with each FL_DND_DRAG; the release and the paste that follows it say nothing of
// it, so the last place is kept for them.
struct Drag {
  const OwnWindow* over = nullptr;  // compared only, never followed
  int rootX = 0, rootY = 0;
  bool placed = false;    // a position came since the drag entered
  bool released = false;  // dropped here; the paste with the names is on its way
};
Drag drag;

// The pointer's place in the window's own coordinates, as the server has the window now (a
// window manager's frame or a move of the bar since FLTK last heard of it change nothing).
POINT WindowPoint(OwnWindow& window, int rootX, int rootY) {
  int x = rootX - window.x(), y = rootY - window.y();
  XErrorTrap trap;
  Window child = 0;
  XTranslateCoordinates(fl_display, RootXWindow(), fl_xid(&window), rootX, rootY, &x, &y, &child);
  return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The window takes the drag: later events of this drag (and the drop) come to it.
int Take(OwnWindow& window) {
  Fl::belowmouse(&window);
  return 1;
}

int Paste(OwnWindow& window) {
  if (!drag.released || drag.over != &window) return 0;
  POINT point = WindowPoint(window, drag.rootX, drag.rootY);
  drag = Drag{};
  DroppedNames names = ReadDroppedNames(
      std::string_view(Fl::event_text(), static_cast<std::size_t>(Fl::event_length())));
  if ((!names.paths.empty() || !names.refused.empty()) && window.Handle()) {
    PostDrop(window.Handle(), names.paths, point, std::move(names.refused));
  }
  return 1;
}

}  // namespace

int HandleFileDrop(OwnWindow& window, int event) {
  if (event == FL_PASTE) return Paste(window);
  // While a modal window of the program is up the bar takes no drop, as a disabled window.
  if (!window.Handle() || !window.AcceptsFiles() || window.Blocked()) return 0;
  switch (event) {
    case FL_DND_ENTER:
      drag = Drag{&window};
      return Take(window);
    case FL_DND_DRAG:
      if (drag.over != &window) drag = Drag{&window};
      drag.rootX = Fl::event_x_root();
      drag.rootY = Fl::event_y_root();
      drag.placed = true;
      return Take(window);
    case FL_DND_LEAVE:
      drag = Drag{};
      return 1;
    case FL_DND_RELEASE:
      if (drag.over != &window || !drag.placed) return 0;
      drag.released = true;
      return 1;
    default:
      return 0;
  }
}

}  // namespace platform::x11
