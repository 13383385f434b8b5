/*
 * Keeps a local copy of the root window's children, their stacking order and their facts. A
 * refresh runs the queued events through Follow, then reads either everything anew or just the
 * children still incomplete. Expect and ExpectRaised write the bar's own requests into the copy
 * ahead of their events, and serial numbers decide which word is newer. bottomUp_ and children_
 * must hold the same windows: Uncovered looks up each window of the one in the other with at(),
 * which throws on a miss.
 */
#include "platform/x11/clients/root_children.h"

#include <algorithm>

#include "platform/x11/clients/window_tree.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

Bool TakeIn(Display*, XEvent* event, XPointer children) {
  reinterpret_cast<RootChildren*>(children)->Follow(*event);
  return False;  // left in the queue for its turn
}

}  // namespace

void RootChildren::Refresh() {
  // The events go first because one of them can clear read_, and the choice below between a full
  // and a partial reading depends on it.
  if (read_) TakeInWaitingEvents();
  // An event that left the order unsure (a sibling not known) has it read anew.
  if (!read_) {
    ReadAll();
  } else {
    ReadIncomplete();
  }
}

std::vector<std::pair<Window, WindowFacts>> RootChildren::Listing() {
  Refresh();
  return ListingAsKnown();
}

std::vector<std::pair<Window, WindowFacts>> RootChildren::ListingAsKnown() const {
  std::vector<std::pair<Window, WindowFacts>> listing;
  listing.reserve(bottomUp_.size());
  for (Window window : bottomUp_) {
    if (auto child = children_.find(window); child != children_.end()) {
      listing.emplace_back(window, child->second.facts);
    }
  }
  return listing;
}

bool RootChildren::Viewable(Window child) const {
  auto found = children_.find(child);
  return found != children_.end() && found->second.facts.viewable;
}

// The pointer lasts only until the child is removed or ReadAll clears the map, so it should not be
// kept across a Refresh.
const WindowFacts* RootChildren::Known(Window child) const {
  auto found = children_.find(child);
  return found == children_.end() ? nullptr : &found->second.facts;
}

// Unlike Known, this gives a copy, and gives nothing while the order waits to be read anew.
std::optional<WindowFacts> RootChildren::Facts(Window child) const {
  if (!read_) return std::nullopt;
  auto found = children_.find(child);
  if (found == children_.end()) return std::nullopt;
  return found->second.facts;
}

void RootChildren::ReadAll() {
  // Events of requests before the tree was asked for are older than its answer, and change
  // nothing of it when their turn comes.
  readAt_ = NextRequest(XDisplay());
  bottomUp_ = ChildrenOf(RootXWindow());
  std::vector<WindowFacts> facts = FactsOf(bottomUp_);
  children_.clear();
  std::vector<Window> present;
  for (std::size_t i = 0; i < bottomUp_.size(); ++i) {
    // A window can be destroyed between the answer with the tree and the question about its facts.
    // It is left out of both the map and the order.
    if (!facts[i].exists) continue;
    present.push_back(bottomUp_[i]);
    Child& child = children_[bottomUp_[i]];
    child.facts = facts[i];
    child.complete = true;
  }
  bottomUp_ = std::move(present);
  read_ = true;
  incomplete_ = false;
}

void RootChildren::ReadIncomplete() {
  if (!incomplete_) return;
  incomplete_ = false;
  // The windows are gathered before anything is changed, because Remove erases from children_ and
  // would upset a loop running over it.
  std::vector<Window> incomplete;
  for (const auto& [window, child] : children_) {
    if (!child.complete) incomplete.push_back(window);
  }
  if (incomplete.empty()) return;
  std::vector<WindowFacts> facts = FactsOf(incomplete);
  for (std::size_t i = 0; i < incomplete.size(); ++i) {
    if (!facts[i].exists) {
      Remove(incomplete[i]);
      continue;
    }
    Child& child = children_[incomplete[i]];
    // What the bar asked for itself stays until the server's event about it comes.
    if (child.ownRequest) facts[i].viewable = child.facts.viewable;
    child.facts = facts[i];
    child.complete = true;
  }
}

void RootChildren::TakeInWaitingEvents() {
  // Moves what has already arrived on the connection into Xlib's queue, so that the search below
  // sees it too.
  XEventsQueued(XDisplay(), QueuedAfterReading);
  XEvent event;
  XCheckIfEvent(XDisplay(), &event, TakeIn, reinterpret_cast<XPointer>(this));
}

// Besides taking events at their turn, this runs inside the predicate of XCheckIfEvent, where Xlib
// must not be called to make requests. Whatever needs the server is therefore only marked, through
// incomplete_ or read_, and left to the next Refresh.
void RootChildren::Follow(const XEvent& event) {
  // Programs' own synthetic events (a withdrawal's UnmapNotify among them) tell the server's
  // state nothing.
  if (!read_ || event.xany.send_event) return;
  Window root = RootXWindow();
  auto known = [this](Window window) {
    auto found = children_.find(window);
    return found == children_.end() ? nullptr : &found->second;
  };
  switch (event.type) {
    case CreateNotify:
      if (event.xcreatewindow.parent == root) Add(event.xcreatewindow.window, &event.xcreatewindow);
      break;
    case DestroyNotify:
      if (event.xdestroywindow.event == root) Remove(event.xdestroywindow.window);
      break;
    case ReparentNotify:
      if (event.xreparent.event != root) break;
      if (event.xreparent.parent == root) {
        Add(event.xreparent.window, nullptr);
      } else {
        Remove(event.xreparent.window);
      }
      break;
    case MapNotify:
      // A window's own StructureNotify reports the same change with the window itself as the event
      // window. Only the report made to the root is followed.
      if (Child* child = known(event.xmap.window); child && event.xmap.event == root) {
        if (Superseded(*child, event.xmap.serial)) break;
        child->facts.viewable = true;
        child->facts.overrideRedirect = event.xmap.override_redirect;
      }
      break;
    case UnmapNotify:
      if (Child* child = known(event.xunmap.window); child && event.xunmap.event == root) {
        if (!Superseded(*child, event.xunmap.serial)) child->facts.viewable = false;
      }
      break;
    case ConfigureNotify:
      if (Child* child = known(event.xconfigure.window);
          child && event.xconfigure.event == root && !Superseded(*child, event.xconfigure.serial)) {
        const XConfigureEvent& configure = event.xconfigure;
        Place(*child, configure.x, configure.y, configure.width, configure.height,
              configure.border_width);
        child->facts.overrideRedirect = configure.override_redirect;
        // Here above names the sibling directly beneath the window, or None when the window is at
        // the bottom.
        Restack(configure.window, configure.above);
      }
      break;
    case GravityNotify:
      if (Child* child = known(event.xgravity.window);
          child && event.xgravity.event == root && !Superseded(*child, event.xgravity.serial)) {
        // A GravityNotify carries a new position but no size, so the known width and height are
        // passed back in.
        Place(*child, event.xgravity.x, event.xgravity.y, child->facts.width, child->facts.height,
              child->border);
      }
      break;
    case CirculateNotify:
      if (Child* child = known(event.xcirculate.window);
          child && event.xcirculate.event == root && !Superseded(*child, event.xcirculate.serial)) {
        Window window = event.xcirculate.window;
        std::erase(bottomUp_, window);
        if (event.xcirculate.place == PlaceOnTop) {
          bottomUp_.push_back(window);
        } else {
          bottomUp_.insert(bottomUp_.begin(), window);
        }
      }
      break;
    default:
      break;
  }
}

// Must be called directly before the request itself: the serial noted is that of the next request,
// and another request in between would take it. A child not known is passed over.
void RootChildren::Expect(Window child, bool mapped) {
  auto found = children_.find(child);
  if (found == children_.end()) return;
  found->second.ownRequest = NextRequest(XDisplay());
  found->second.facts.viewable = mapped;
}

void RootChildren::ExpectRaised(Window child) {
  auto found = children_.find(child);
  if (found == children_.end()) return;
  found->second.ownRequest = NextRequest(XDisplay());
  // A child already on top must not reach Restack, which takes the window out before it looks for
  // the sibling. It would not find the child above itself and would force a full reading.
  if (bottomUp_.back() != child) Restack(child, bottomUp_.back());
}

bool RootChildren::Uncovered(Window child, const std::vector<Window>& except) const {
  auto at = std::find(bottomUp_.begin(), bottomUp_.end(), child);
  if (at == bottomUp_.end()) return false;
  // The order runs bottom-up, so the windows after the child are those above it.
  return std::none_of(std::next(at), bottomUp_.end(), [&](Window above) {
    const WindowFacts& facts = children_.at(above).facts;
    bool shown = facts.viewable && !facts.overrideRedirect && !facts.inputOnly;
    return shown && std::find(except.begin(), except.end(), above) == except.end();
  });
}

bool RootChildren::Superseded(const Child& child, unsigned long serial) const {
  // An event carries the serial of the last request the server had handled. With a reading at 500
  // and an own request at 520, an event of serial 510 is passed over, while one of 520 may come
  // from that request and counts.
  return serial < std::max(child.ownRequest, readAt_);
}

void RootChildren::Add(Window window, const XCreateWindowEvent* created) {
  if (children_.contains(window)) return;  // taken in already while it waited in the queue
  Child& child = children_[window];
  child.facts.exists = true;
  // A new child starts out incomplete, and this flag makes the next Refresh ask for its facts. A
  // reparented one comes with no position or size at all until then.
  incomplete_ = true;
  if (created) {
    child.facts.overrideRedirect = created->override_redirect;
    Place(child, created->x, created->y, created->width, created->height, created->border_width);
  }
  bottomUp_.push_back(window);  // a new child, or one reparented to the root, is on top
}

void RootChildren::Remove(Window window) {
  if (children_.erase(window)) std::erase(bottomUp_, window);
}

void RootChildren::Restack(Window window, Window above) {
  std::erase(bottomUp_, window);
  auto sibling =
      above == None ? bottomUp_.begin() : std::find(bottomUp_.begin(), bottomUp_.end(), above);
  if (sibling == bottomUp_.end()) {
    // A sibling not known: the order is read anew at the next listing.
    bottomUp_.push_back(window);
    read_ = false;
    return;
  }
  // With the order A, B, C and C placed above A, C is taken out first and put back after A, giving
  // A, C, B.
  bottomUp_.insert(above == None ? sibling : std::next(sibling), window);
}

void RootChildren::Place(Child& child, int x, int y, int width, int height, int border) {
  child.border = border;
  // X gives the outer corner, border included. At x 10 with a border of 2 the client area begins
  // at 12, while width and height already leave the border out.
  child.facts.x = x + border;
  child.facts.y = y + border;
  child.facts.width = width;
  child.facts.height = height;
}

}  // namespace platform::x11
