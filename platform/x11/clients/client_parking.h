// Parking another program's top-level window: withdrawing it so that it leaves the screen and
// the window manager's lists, and mapping it again later exactly as it stood: same place, same
// size, still minimized when it was, with its window manager states and desktop. Also the few
// requests the bar makes to the window manager about such a window, as a pager makes them.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace platform::x11 {

// ICCCM WM_STATE values.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

// The first item of WM_STATE, or nothing when the window has none. gone, when given, tells
// whether the window no longer exists.
std::optional<long> WmStateOf(Window window, bool* gone = nullptr);

// How a window stood when it was parked.
struct ParkedPlace {
  int x = 0, y = 0;           // the client area's top left corner on the root
  int width = 0, height = 0;  // the client area's size
  bool iconic = false;
  // What window managers forget when a window is withdrawn.
  std::optional<std::vector<long>> netStates;  // _NET_WM_STATE, without the manager's own marks
  std::optional<long> desktop;                 // _NET_WM_DESKTOP
  unsigned long withdrawnAt = 0;               // the request serial of the withdrawal
};

// Where and how the window stands now, or nothing when it is gone. wmState, when given, is its
// WM_STATE as already known.
std::optional<ParkedPlace> PlaceOf(Window window, const std::optional<long>* wmState = nullptr);

// Withdraws the window (an unmap and the synthetic UnmapNotify that tells the window manager),
// and returns the place with the serial of the withdrawal. Not waited for: a window that is gone
// fails it without a word.
ParkedPlace Withdraw(Window window, ParkedPlace place);

enum class Unparked {
  Placed,    // mapped, managed where it stood
  Awaiting,  // mapped; the window manager has not taken it yet (see KeepPlace)
  Gone,      // the window no longer exists
};

// Maps a parked window again. Under a window manager it asks for the place and the minimized
// state before mapping, waits a little for the manager to take the window and puts it back
// where it stood if the manager placed it elsewhere. Without one the window is mapped and
// raised where it is.
Unparked Unpark(Window window, const ParkedPlace& place, bool manager);

// Moves a window the manager has taken back to its parked place if it stands elsewhere. A
// minimized window is left where its manager keeps it.
void KeepPlace(Window window, const ParkedPlace& place);

// Requests to the window manager as a pager (source indication 2) makes them: raise the window
// (with its frame) above the others, activate it (which also restores a minimized window).
// Without a window manager the window is raised, and given the keyboard to activate it.
void RaiseClient(Window window, bool manager);
void ActivateClient(Window window, bool manager);

}  // namespace platform::x11
