// Parking another program's top-level window: withdrawing it so that it leaves the screen and
// the window manager's lists, and mapping it again later exactly as it stood: same place, same
// size, still minimized when it was, with its window manager states and desktop. Also the few
// requests the bar makes to the window manager about such a window, as a pager makes them.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <optional>
#include <vector>

namespace platform::x11 {

// ICCCM WM_STATE values.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

// The first item of WM_STATE, or nothing when the window has none. gone, when given, tells
// whether the window no longer exists.
std::optional<long> WmStateOf(Window window, bool* gone = nullptr);

// A request to the window manager about a window: a client message of that type to the root.
void AskWindowManager(Window window, const char* request, const std::array<long, 5>& data);

// Whether _NET_WM_STATE marks the window minimized (_NET_WM_STATE_HIDDEN).
bool IsHidden(Window window);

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
// WM_STATE as already known. Without a window manager only the place is read, in one round
// trip.
std::optional<ParkedPlace> PlaceOf(Window window, const std::optional<long>* wmState = nullptr,
                                   bool manager = true);

// Withdraws the window (an unmap and, when a window manager runs, the synthetic UnmapNotify that
// tells it), and returns the place with the serial of the withdrawal. The window goes into the
// save-set unless saved says it is there already. Not waited for: a window that is gone fails
// it without a word.
ParkedPlace Withdraw(Window window, ParkedPlace place, bool manager, bool saved = false);

// Keeps on a parked window what a window manager needs to take it back as it stood should the
// X server map it again without the bar (the bar ended without showing it: the save-set). A
// window manager erases _NET_WM_STATE and _NET_WM_DESKTOP and marks WM_STATE withdrawn once it
// lets a window go; each of these PropertyNotify events, from after the withdrawal, writes back
// what it took: the minimized state and the user's position in the ICCCM hints, the states and
// the desktop.
void KeepOnParkedWindow(const XPropertyEvent& event, const ParkedPlace& place);

// Takes a window out of the save-set: mapped again by its program, it is no longer the bar's.
void LeaveSaveSet(Window window);

enum class Unparked {
  Placed,    // mapped, managed where it stood
  Awaiting,  // mapped; the window manager has not taken it yet (see KeepPlace)
  Gone,      // the window no longer exists
};

// Maps a parked window again under a window manager: it asks for the place and the minimized
// state before mapping, takes the window out of the save-set, waits a little for the manager to
// take the window and puts it back where it stood if the manager placed it elsewhere.
Unparked Unpark(Window window, const ParkedPlace& place);

// Moves a window the manager has taken back to its parked place if it stands elsewhere. A
// minimized window is left where its manager keeps it.
void KeepPlace(Window window, const ParkedPlace& place);

// Requests to the window manager as a pager (source indication 2) makes them: raise the window
// (with its frame) above the others, activate it (which also restores a minimized window).
void RaiseClient(Window window);
void ActivateClient(Window window);

}  // namespace platform::x11
