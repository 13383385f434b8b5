// The process behind a window, as the X server knows it: the server tells the process of each
// client connected to it on this machine (the X-Resource extension's client ids).
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

namespace tasklist {

// The process of the client that owns the window; 0 when the server names none: the client
// connected from another machine, or the server lacks the extension.
pid_t ServerKnownProcessOf(Display* display, Window window);

}  // namespace tasklist
