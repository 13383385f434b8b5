#include "platform/x11/clients/desktops_choice.h"

#include <FL/Fl.H>
#include <X11/Xatom.h>

#include "platform/x11/clients/client_parking.h"
#include "platform/x11/clients/client_windows.h"
#include "platform/x11/clients/i3_desktops.h"
#include "platform/x11/clients/window_tree.h"
#include "platform/x11/clients/wm_desktops.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

// A manager takes the windows there are within a few seconds even on a loaded machine; one that
// leaves a shown window unmarked by WM_STATE (a window of its own, one it refuses) is followed
// after this anyway.
constexpr double kArrivalWaitSeconds = 10.0;

bool NamesManager(Atom atom) {
  return atom == XAtom("_NET_SUPPORTING_WM_CHECK") || atom == XAtom("_NET_SUPPORTED") ||
         atom == XAtom("_NET_NUMBER_OF_DESKTOPS") || atom == XAtom("I3_SOCKET_PATH");
}

// Whether the window manager has taken a window that was shown when it came: the window, or
// the client in the frame it stands for, has WM_STATE Normal or Iconic. A window gone or
// withdrawn since is not the manager's to take.
bool TakenByManager(Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(XDisplay(), window, &attributes)) return true;
  if (attributes.map_state == IsUnmapped) return true;
  Window client = ClientIn(window, kDeepestClient);
  std::optional<long> state = client ? WmStateOf(client) : std::nullopt;
  return state == kNormalState || state == kIconicState;
}

Window CheckWindow() {
  auto check = GetLongProperty(RootXWindow(), XAtom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
  return check && !check->empty() ? static_cast<Window>((*check)[0]) : 0;
}

}  // namespace

DesktopsChoice::DesktopsChoice(ClientWindows& clients) : clients_(clients) {
  SelectRootEvents(SubstructureNotifyMask | PropertyChangeMask);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

DesktopsChoice::~DesktopsChoice() {
  Fl::remove_timeout(StopWaiting, this);
  RemoveXEventHandler(handler_);
}

void DesktopsChoice::StopWaiting(void* self) {
  auto* choice = static_cast<DesktopsChoice*>(self);
  choice->waitingForManager_ = false;
  choice->untaken_.clear();
}

void DesktopsChoice::WaitForManager() {
  untaken_.clear();
  for (const auto& [window, facts] : clients_.RootChildrenListing()) {
    if (!facts.exists || !facts.viewable || facts.overrideRedirect || facts.inputOnly) continue;
    if (window != checkWindow_) untaken_.push_back(window);
  }
  waitingForManager_ = true;
  Fl::add_timeout(kArrivalWaitSeconds, StopWaiting, this);
}

bool DesktopsChoice::ArrivedManagerReady() {
  if (!waitingForManager_) return true;
  std::erase_if(untaken_, TakenByManager);
  if (!untaken_.empty()) return false;
  waitingForManager_ = false;
  Fl::remove_timeout(StopWaiting, this);
  return true;
}

OwnDesktops* DesktopsChoice::Now() {
  if (!decided_ && !DisplayLost()) Decide();
  return now_.get();
}

bool DesktopsChoice::HandleEvent(const XEvent& event) {
  if (event.type == PropertyNotify && event.xproperty.window == RootXWindow() &&
      NamesManager(event.xproperty.atom)) {
    again_ = true;
  } else if (event.type == DestroyNotify && checkWindow_ &&
             event.xdestroywindow.window == checkWindow_) {
    again_ = true;
  }
  return false;
}

void DesktopsChoice::Decide() {
  decided_ = true;
  again_ = false;
  bool manager = WindowManagerRunning();
  checkWindow_ = manager ? CheckWindow() : 0;
  if (refusedBy_ && refusedBy_ != checkWindow_) refusedBy_ = 0;  // another manager
  std::unique_ptr<ManagerDesktops> next;
  Kind kind = Kind::Own;
  if (manager && !refusedBy_) {
    if (kind_ == Kind::I3 && now_ && !now_->Failed()) return;  // i3 still answers
    if (auto i3 = I3Desktops::Connect(clients_)) {
      next = std::move(i3);
      kind = Kind::I3;
    } else if (WmDesktops::ManagerKeepsDesktops()) {
      if (kind_ == Kind::Ewmh && now_ && !now_->Failed()) return;  // the same desktops
      std::optional<int> counted;
      if (countedManager_ == checkWindow_) counted = countAtStart_;
      next = std::make_unique<WmDesktops>(clients_, counted);
      countedManager_ = checkWindow_;
      countAtStart_ = next->CountAtStart();
      kind = Kind::Ewmh;
    }
  }
  if (kind == Kind::Own && kind_ == Kind::Own) return;
  before_ = std::move(now_);
  now_ = std::move(next);
  kind_ = kind;
  PostDesktopChange(follower_);
}

bool DesktopsChoice::PostChanges() {
  if (!decided_) return false;
  bool changed = false;
  if (now_ && now_->Failed()) {
    // Desktops that did not switch stay refused until another manager comes; i3 that has
    // gone is decided on again.
    if (kind_ == Kind::Ewmh) refusedBy_ = checkWindow_;
    again_ = true;
  }
  if (again_ && !waitingForManager_ && WindowManagerRunning()) {
    Window check = CheckWindow();
    if (check && check != checkWindow_) {
      checkWindow_ = check;
      WaitForManager();
    }
  }
  if (again_ && ArrivedManagerReady()) {
    ManagerDesktops* was = now_.get();
    Decide();
    changed = now_.get() != was;
  }
  if (now_ && now_->TakeChanges()) {
    PostDesktopChange(follower_);
    changed = true;
  }
  return changed;
}

}  // namespace platform::x11
