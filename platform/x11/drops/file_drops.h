// Files dragged onto one of the bar's windows from a file manager. FLTK speaks XDND on the
// window's behalf and hands the window FL_DND_ENTER, FL_DND_DRAG, FL_DND_LEAVE, FL_DND_RELEASE
// and, for an accepted drop, FL_PASTE with the text/uri-list (or plain text) in
// Fl::event_text(). A window takes drops while it accepts files and no modal window of the
// program is up; the local files of a drop become one WM_DROPFILES through platform::PostDrop,
// with the drop point in the window's coordinates.
#pragma once

namespace platform::x11 {

class OwnWindow;

// Returns what the window answers FLTK for the event: non-zero accepts.
int HandleFileDrop(OwnWindow& window, int event);

}  // namespace platform::x11
