// Raw X events. Every event passes here before FLTK sees it; a part of the desktop that needs
// events FLTK does not handle (the sync echo, the selection that marks the running copy, other
// programs' windows, the root window) registers a handler.
#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace platform::x11 {

// Returns true when it consumed the event, so that FLTK does not see it.
using XEventHandler = std::function<bool(const XEvent&)>;

// Returns an id for RemoveXEventHandler.
int AddXEventHandler(XEventHandler handler);
void RemoveXEventHandler(int id);

// Adds kinds of root window events (SubstructureNotifyMask, PropertyChangeMask ...) to those the
// bar receives, keeping the ones asked for before.
void SelectRootEvents(long mask);

}  // namespace platform::x11
