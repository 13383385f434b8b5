// The keyboard focus where no window manager runs, known without asking the server: from the
// bar's own requests and from the FocusIn and FocusOut events of the windows the bar follows
// (its own, and the other programs' windows it lists). Giving the focus waits for the end of the
// loop's turn, so that of many windows activated in one turn (a screen shown bottom-up) only the
// last one's request goes out.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace platform::x11 {

// The window that has the focus (or holds the window that has it) as far as the events read
// tell, or nothing when they do not tell: the focus went to a window the bar does not follow,
// or no event has told yet.
std::optional<Window> KnownFocus();
// Gives the window the keyboard focus when the loop's current turn ends (or at
// SendPendingFocus); known at once.
void FocusSoon(Window window);
// Sends the focus FocusSoon asked for, if any.
void SendPendingFocus();
// Forgets what is known (a window manager came or went).
void ForgetFocus();

}  // namespace platform::x11
