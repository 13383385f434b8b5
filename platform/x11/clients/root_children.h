// The root's children in stacking order with what a listing needs of each, read once and then
// kept from the events that change them (the root's SubstructureNotify: creation, destruction,
// reparenting, mapping, unmapping, configuration, circulation, gravity), so that a listing of
// the desktop without a window manager asks the server nothing.
//
// Events read and still waiting in the queue are taken in at each listing, as they are when
// their turn comes (taking one twice leaves what it says). The bar's own mapping, unmapping and
// raising of a child is known at once, before its event comes; events older than such a request
// (by their serial) no longer change what it set.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/x11/clients/window_facts.h"

namespace platform::x11 {

class RootChildren {
 public:
  // The root's children, bottom-up, with their facts. The first listing reads them all, in two
  // round trips; later ones ask only about children whose facts no event told in full (new
  // ones: a creation does not say whether a window is input only), all in one round trip.
  std::vector<std::pair<Window, WindowFacts>> Listing();
  // Takes in the events waiting and reads what they left unknown, as a listing does first.
  void Refresh();
  // The listing as the last Refresh left it.
  std::vector<std::pair<Window, WindowFacts>> ListingAsKnown() const;
  // The children as the last Refresh left them, the topmost first, and the facts of one as the
  // events since tell, or null.
  std::vector<Window> TopDown() const { return {bottomUp_.rbegin(), bottomUp_.rend()}; }
  const WindowFacts* Known(Window child) const;
  // Whether the window is a child of the root that a listing read, and whether it is viewable,
  // as far as the events tell.
  bool Knows(Window window) const { return read_ && children_.contains(window); }
  bool Viewable(Window child) const;
  // The facts of a child a listing read, as the events since tell, or nothing.
  std::optional<WindowFacts> Facts(Window child) const;
  // Takes in an event; events about other windows than the root's children are passed over.
  void Follow(const XEvent& event);
  // The bar maps or unmaps the child with its next request.
  void Expect(Window child, bool mapped);
  // The bar raises the child to the top with its next request.
  void ExpectRaised(Window child);
  // Whether no shown window (mapped, not override-redirect, not input only) stands above the
  // child but those of except: raising it would change nothing on the screen.
  bool Uncovered(Window child, const std::vector<Window>& except) const;
  // Reads everything anew at the next listing.
  void Forget() { read_ = false; }

 private:
  struct Child {
    WindowFacts facts;
    int border = 0;
    bool complete = false;         // the facts are all known
    unsigned long ownRequest = 0;  // the serial of the bar's last map or unmap of it
  };
  void ReadAll();
  void ReadIncomplete();
  void TakeInWaitingEvents();
  void Add(Window window, const XCreateWindowEvent* created);
  void Remove(Window window);
  void Restack(Window window, Window above);
  void Place(Child& child, int x, int y, int width, int height, int border);
  // Whether a mapping or stacking event is older than the last reading or than the bar's own
  // request about the child.
  bool Superseded(const Child& child, unsigned long serial) const;

  bool read_ = false;
  bool incomplete_ = false;   // a child's facts are not all known
  unsigned long readAt_ = 0;  // the serial of the first request of the last reading
  std::vector<Window> bottomUp_;
  std::unordered_map<Window, Child> children_;
};

}  // namespace platform::x11
