// The desktop's top-level windows as the bar's logic enumerates them: window handles of the
// shared window table in stacking order from the top, with their visibility, title and iconic
// state, and hiding, showing and activating other programs' windows.
//
// Each managed client window of another program gets a slot in state().windows (its X id as
// hostId, no target) the first time an enumeration meets it, and keeps that handle until the
// window is destroyed; the slot goes when the DestroyNotify arrives or a request finds the window
// gone. Panels and the desktop (DOCK and DESKTOP windows) and the program's own dialogs and
// menus are left out. The program's own top-level windows stand in the order as their own
// handles.
//
// The table and its questions are in client_windows.cpp, the enumeration in client_stacking.cpp,
// hiding, showing and activating in client_showing.cpp.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "platform/x11/clients/client_parking.h"
#include "platform/x11/clients/root_children.h"

namespace platform::x11 {

// A walk down the stacking order from the top (ClientWindows::BeginWalk): the candidates as they
// stood when it began, each resolved to its handle only when the walk comes to it.
struct StackingWalk {
  std::vector<Window> topDown;  // the manager's list, or the root's children
  bool managed = false;         // from the manager's list
  std::size_t next = 0;         // the first candidate not resolved yet
  std::map<Window, HWND> own;   // the program's own windows, and their frames
};

// The bar's own shown top-level windows with their X ids.
using OwnTopLevels = std::function<std::vector<std::pair<HWND, Window>>()>;
// The bar's own shown windows that keep on top of the others.
using OwnTopmost = std::function<std::vector<Window>()>;

class ClientWindows {
 public:
  ClientWindows(OwnTopLevels own, OwnTopmost ownTopmost);
  ~ClientWindows();
  ClientWindows(const ClientWindows&) = delete;
  ClientWindows& operator=(const ClientWindows&) = delete;

  // Every known top-level window on the screen, the topmost first: _NET_CLIENT_LIST_STACKING
  // under a window manager, the root's mapped children otherwise. Windows the bar has hidden
  // are left out once the window manager has let them go.
  std::vector<HWND> StackingOrder();
  // The same order a few windows at a time, so that a walk that stops near the top costs what
  // it looked at, however many windows lie below: WalkOn appends the next few handles (their
  // titles read in one round trip), and is false once the walk is over.
  StackingWalk BeginWalk();
  bool WalkOn(StackingWalk& walk, std::vector<HWND>& order);
  // The windows the bar keeps parked (hidden for its other screens), which StackingOrder leaves
  // out: withdrawn, they are in neither list.
  std::vector<HWND> Parked() const;

  // The handle of another program's top-level window (its client window or a window inside
  // it), or 0.
  HWND Find(Window xid) const;
  // Shown (Normal or Iconic) and not hidden by the bar; without a window manager: mapped.
  bool IsVisible(HWND hwnd);
  bool IsIconic(HWND hwnd);
  // _NET_WM_NAME, else WM_NAME, as UTF-8.
  std::string Title(HWND hwnd);
  // The X window behind another program's window handle, or 0.
  Window XidOf(HWND hwnd) const;
  // The root's child that holds the window (the window itself when it is one), or 0. Asked of
  // the server once and kept until the bar hears of a window reparented or destroyed.
  Window TopLevelOf(Window window) const;
  // The root's children bottom-up with their facts, kept from the root's events.
  std::vector<std::pair<Window, WindowFacts>> RootChildrenListing() {
    return rootChildren_.Listing();
  }

  // Desktops of the window manager (client_desktops.cpp). The desktop the window stands on
  // (_NET_WM_DESKTOP), kEveryDesktop, or kNoDesktop when it has none or the bar parked it.
  long DesktopOf(HWND hwnd);
  // _NET_CURRENT_DESKTOP, or the desktop a switch asked for until the window manager has
  // answered it; nothing when the window manager keeps no desktops, or none runs (what one that
  // has gone left on the root and the windows means nothing then).
  std::optional<long> CurrentDesktop();
  // _NET_CURRENT_DESKTOP as the root's events tell it, whatever a switch asked for.
  std::optional<long> RootDesktop();
  void ExpectDesktop(long desktop) { expectedDesktop_ = desktop; }
  void ForgetExpectedDesktop() { expectedDesktop_.reset(); }
  // Sets the desktop a window the bar keeps hidden goes to when it is shown again; false when
  // the bar keeps it not.
  bool MoveParked(HWND hwnd, long desktop);
  // SW_HIDE parks the window; the showing commands map it again as it stood (see
  // client_parking.h), raise it and activate it unless it is minimized or SW_SHOWNA asks not to;
  // SW_RESTORE also un-minimizes it.
  void Show(HWND hwnd, int cmdShow);
  void Activate(HWND hwnd);

 private:
  struct Client {
    Window xid = 0;
    // Set while the bar keeps the window hidden: where and how it stood.
    std::optional<ParkedPlace> parked;
    // Mapped again, but the window manager has not taken it yet: how it is to stand.
    std::optional<ParkedPlace> awaiting;
    // What the current enumeration learnt of the window, good until an event about it comes:
    // its WM_STATE, and under a window manager where it stood when the first window of the
    // enumeration was hidden. (Without one the root's children's places and map states are
    // kept from their events.)
    bool stateKnown = false;
    std::optional<long> state;
    std::optional<ParkedPlace> ahead;
    // Read once and kept until a PropertyNotify says they changed: _NET_WM_DESKTOP (read,
    // perhaps missing) and the title.
    std::optional<std::optional<long>> desktop;
    std::optional<std::string> title;
    // Without a window manager: in the bar's save-set since it was first hidden, and the
    // serial of the request that last mapped it again.
    bool saved = false;
    unsigned long shownAt = 0;
  };

  bool ManagerRunning();
  Client* Lookup(HWND hwnd);
  HWND Register(Window xid);
  void Forget(HWND hwnd);
  // The handle a window of the manager's list or a child of the root stands for in the order,
  // or 0 when it is left out.
  HWND Entry(Window xid, const std::map<Window, HWND>& own);
  // The same for a child of the root without a window manager: left out unless shown.
  HWND RootEntry(Window child, const std::map<Window, HWND>& own);
  // Reads the titles not known yet of the windows in the order, all in one round trip.
  void LearnTitles(const std::vector<HWND>& order);
  // The client's WM_STATE; an awaited showing is finished once the manager has taken it.
  std::optional<long> ManagedState(Client& client, bool& gone);
  // Forgets what the enumeration learnt of the client (of every client when given none); its
  // WM_STATE too unless told to keep it.
  void Unlearn(Client* client, bool states = true);
  // Whether what is known of the client still holds: no event about it waits in the queue.
  bool KnownStill(const Client& client);
  // Notes the places of the windows the enumeration found shown, before the first of them is
  // hidden: their window manager is busy with the hidden ones afterwards, and each question to
  // the server waits behind its requests.
  void LookAhead();
  // Where a window stands without a window manager, or nothing when it is gone.
  std::optional<ParkedPlace> UnmanagedPlace(Window xid);
  void Hide(HWND hwnd, Client& client);
  void ShowAgain(HWND hwnd, Client& client, bool activate);
  void Restore(HWND hwnd, Client& client);
  // Without a window manager: maps a hidden client again, raising it only where another window
  // has come above it; raises a shown one only where another covers it; gives one the focus
  // unless it has it, once the loop's turn ends.
  void MapUnmanaged(Client& client);
  void RaiseUnmanaged(Window xid);
  void FocusUnmanaged(Window xid);
  // A client its own program unmapped while the bar showed it leaves the save-set.
  void UnmappedByItsProgram(const XUnmapEvent& event);
  bool HandleEvent(const XEvent& event);
  // Forgets a cached property when its PropertyNotify comes.
  void PropertyChanged(const XPropertyEvent& event);
  // On a desktop of the window manager that is not the current one: not the bar's to show,
  // hide or list.
  bool OnOtherDesktop(Client& client);

  OwnTopLevels own_;
  OwnTopmost ownTopmost_;
  // Without a window manager the listing is of the root's children, kept from their events.
  RootChildren rootChildren_;
  std::map<HWND, Client> clients_;
  std::unordered_map<Window, HWND> byXid_;
  // What TopLevelOf found for the program's own windows and the clients, whose own events the
  // bar hears: any ReparentNotify or DestroyNotify forgets it all.
  mutable std::map<Window, Window> topLevels_;
  // The window manager's _NET_CLIENT_LIST_STACKING as read, perhaps missing, kept until its
  // PropertyNotify or a change of window manager.
  std::optional<std::optional<std::vector<long>>> managerStacking_;
  int handler_ = 0;
  bool lookedAhead_ = false;                           // in the current enumeration
  std::optional<std::optional<long>> currentDesktop_;  // read, perhaps missing
  std::optional<long> expectedDesktop_;
};

}  // namespace platform::x11
