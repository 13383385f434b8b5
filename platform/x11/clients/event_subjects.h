// Which window an X event is about, and whether one about a window waits in the queue.
#pragma once

#include <X11/Xlib.h>

#include <set>

namespace platform::x11 {

// The window an event tells about.
Window SubjectOf(const XEvent& event);

// Whether an event about the window has been read and waits to be handled. Looks through the
// events read so far without taking any, and reads no reply.
bool EventWaitsAbout(Window window);
// Whether a PropertyNotify about that property of the window has been read and waits.
bool PropertyChangeWaits(Window window, Atom property);
// The windows events have been read about and wait to be handled, in one look through them.
std::set<Window> WindowsWithEventsWaiting();

}  // namespace platform::x11
