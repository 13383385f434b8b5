/*
 * Keeps the bar's topmost windows above ordinary windows while no window manager runs. Root events
 * for a foreign window being mapped or reconfigured schedule one RestackNow, which collects the
 * windows above the bar's lowest one, lets CoverWatch decide and calls the restack callback.
 * CoverWatch notices windows that keep raising themselves in answer to a restack and yields to
 * them, so the two do not raise themselves over each other endlessly.
 */
#include "platform/x11/stay_on_top.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

// A steady clock keeps the intervals in Decide right when the system time is changed.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Windows are given from bottom to top. With {A, B} and sibling S, A goes just above S and B just
// above A; with None, A is raised to the top first.
void StackInOrder(const std::vector<Window>& windows, Window sibling) {
  Window below = sibling;
  for (Window window : windows) {
    if (below == None) {
      XRaiseWindow(XDisplay(), window);
    } else {
      XWindowChanges changes{};
      changes.sibling = below;
      changes.stack_mode = Above;
      // The sibling may be destroyed or no longer a sibling by now; the server's error must not
      // reach the default handler, which ends the program.
      XErrorTrap trap;
      XConfigureWindow(XDisplay(), window, CWSibling | CWStackMode, &changes);
    }
    below = window;
  }
  XFlush(XDisplay());
}

// Takes the coverers from bottom to top. Returns nullopt when no restack is due, None when the bar
// may go above them all, or the window it should stand just above so as to stay below a keeper.
std::optional<Window> CoverWatch::Decide(const std::vector<Window>& coverers, double now) {
  bool answering = lastRestack_ && now - *lastRestack_ < kAnswerSeconds;
  std::map<Window, int> answers;
  Window highest = None;
  bool keeperAbove = false;
  for (Window window : coverers) {
    if (keepers_.contains(window)) {
      keeperAbove = true;
      continue;
    }
    auto before = answers_.find(window);
    // A window that covers again within kAnswerSeconds of the last restack adds one to its count;
    // otherwise it starts again at 1. On reaching kAnswersOfAKeeper it is a keeper.
    int count = answering && before != answers_.end() ? before->second + 1 : 1;
    if (count >= kAnswersOfAKeeper) {
      keepers_.insert(window);
      keeperAbove = true;
      continue;
    }
    answers[window] = count;
    highest = window;
    // The flag tells only of keepers above the highest ordinary coverer. For {A, K} with keeper K
    // the result is A, so the bar lands between them; for {K, A} it is None.
    keeperAbove = false;
  }
  // Replacing the whole map drops the count of a window that did not cover this time.
  answers_ = std::move(answers);
  // Only keepers, or nothing, cover the bar: lastRestack_ stays, since no restack follows.
  if (highest == None) return std::nullopt;
  lastRestack_ = now;
  return keeperAbove ? highest : None;
}

// A window that is hidden or destroyed starts afresh; the server may also give its id to a new
// window.
void CoverWatch::Forget(Window window) {
  keepers_.erase(window);
  answers_.erase(window);
}

StayOnTop::StayOnTop(std::function<std::vector<Window>()> ownTopmost,
                     std::function<void(Window)> restack, RootChildren rootChildren)
    : ownTopmost_(std::move(ownTopmost)),
      restack_(std::move(restack)),
      rootChildren_(std::move(rootChildren)) {
  SelectRootEvents(SubstructureNotifyMask | PropertyChangeMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

StayOnTop::~StayOnTop() {
  // The pending timeout and the handler both hold this, so both must go before the object does.
  Fl::remove_timeout(RestackNow, this);
  RemoveXEventHandler(handler_);
}

bool StayOnTop::ManagerRunning() {
  // manager_ is -1 while unknown, else 0 or 1; the answer is kept until HandleEvent resets it,
  // sparing a look per event.
  if (manager_ < 0) manager_ = WindowManagerRunning() ? 1 : 0;
  return manager_ == 1;
}

bool StayOnTop::HandleEvent(const XEvent& event) {
  // A window manager announces itself on the root and leaves with its check window.
  if ((event.type == PropertyNotify && event.xproperty.window == RootXWindow() &&
       event.xproperty.atom == XAtom("_NET_SUPPORTING_WM_CHECK")) ||
      (event.type == DestroyNotify && event.xdestroywindow.event == RootXWindow())) {
    // Any destroyed child of the root may have been the check window, so the next use looks again.
    manager_ = -1;
  }
  if (event.type == DestroyNotify && event.xdestroywindow.event == RootXWindow()) {
    covers_.Forget(event.xdestroywindow.window);
  } else if (event.type == UnmapNotify && event.xunmap.event == RootXWindow()) {
    covers_.Forget(event.xunmap.window);
  }
  Window window = 0;
  if (event.type == MapNotify && event.xmap.event == RootXWindow() &&
      !event.xmap.override_redirect) {
    window = event.xmap.window;
  } else if (event.type == ConfigureNotify && event.xconfigure.event == RootXWindow() &&
             !event.xconfigure.override_redirect) {
    window = event.xconfigure.window;
  }
  // Menus and tooltips (override-redirect) may cover the bar; the bar's own windows are
  // restacked by the desktop itself.
  if (!window || fl_find(window)) return false;
  // Many restacks in a row (a window being dragged) give one look at the stacking.
  if (!Fl::has_timeout(RestackNow, this) && !ManagerRunning()) {
    Fl::add_timeout(0.0, RestackNow, this);
  }
  return false;
}

std::vector<Window> StayOnTop::Coverers(const std::vector<Window>& own) {
  // Kept from the root's events: looking asks the server nothing.
  std::vector<std::pair<Window, WindowFacts>> children = rootChildren_();
  auto isOwn = [&own](Window window) {
    return std::find(own.begin(), own.end(), window) != own.end();
  };
  auto lowest = std::find_if(children.begin(), children.end(),
                             [&isOwn](const auto& child) { return isOwn(child.first); });
  std::vector<Window> coverers;
  if (lowest == children.end()) return coverers;
  // Counts from the lowest own window up: for children A, Own1, B, Own2 only B is a coverer, as A
  // lies beneath them all.
  for (auto at = std::next(lowest); at != children.end(); ++at) {
    const auto& [window, facts] = *at;
    bool shown = facts.viewable && !facts.overrideRedirect;
    if (shown && !isOwn(window) && !fl_find(window)) coverers.push_back(window);
  }
  return coverers;
}

void StayOnTop::RestackNow(void* self) {
  auto* stay = static_cast<StayOnTop*>(self);
  std::vector<Window> own = stay->ownTopmost_();
  // The timeout runs later than its event, so the topmost windows or the display may be gone by
  // now.
  if (own.empty() || DisplayLost()) return;
  std::optional<Window> sibling = stay->covers_.Decide(stay->Coverers(own), SteadySeconds());
  if (sibling) stay->restack_(*sibling);
}

}  // namespace platform::x11
