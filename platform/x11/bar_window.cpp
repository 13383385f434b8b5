#include "platform/x11/bar_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <cstring>

#include "platform/common/host_text.h"
#include "platform/desktop_state.h"
#include "platform/module_resources.h"
#include "platform/x11/drops/file_drops.h"
#include "platform/x11/monitors.h"
#include "platform/x11/scale.h"
#include "platform/x11/session_end.h"
#include "platform/x11/startup_memory.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_events.h"
#include "platform/x11/xlib/x_focus.h"

namespace platform::x11 {

namespace {

WPARAM KeyState() {
  int state = Fl::event_state();
  WPARAM flags = 0;
  if (state & FL_BUTTON1) flags |= MK_LBUTTON;
  if (state & FL_BUTTON3) flags |= MK_RBUTTON;
  if (state & FL_SHIFT) flags |= MK_SHIFT;
  if (state & FL_CTRL) flags |= MK_CONTROL;
  if (state & FL_BUTTON2) flags |= MK_MBUTTON;
  return flags;
}

// A popup window without a caption: the bar, which stands on the desktop as a dock.
bool IsBare(const WindowCreation& creation) {
  return (creation.style & WS_POPUP) && (creation.style & WS_CAPTION) != WS_CAPTION;
}

WindowPlace PlaceOf(const WindowCreation& creation) {
  return WindowPlace{creation.x, creation.y, std::max(1, creation.w), std::max(1, creation.h),
                     DisplayScale()};
}

ScreenRect ShownAt(const WindowPlace& place) {
  return Reachable(place.Asked(), KnownMonitors());
}

// i3 floats a toolbar, and makes no floating window less than 50 pixels high unless its
// configuration says otherwise; a dock it keeps at its size in a strip of its own at the top or
// bottom of the output, beside the workspaces, where no tiled window covers it either way.
bool DocksOnly() {
  return RunningWindowManagerName() == "i3";
}

// How a bare window stacks: on top, a dock, which window managers keep above the others; else
// a toolbar, which stacks as a normal window that others cover when they are raised (and which
// openbox, unlike a normal window, offers no minimize: the bar has no task bar entry to come
// back from), or a dock again where the manager would make a toolbar no bar. Either way without
// a frame (the window has no border), out of the task bar and the pager, and on every desktop.
void SetStacking(WindowRole& role, bool bare, bool topmost) {
  role.above = topmost;
  if (!bare) return;
  role.type = topmost || DocksOnly() ? "_NET_WM_WINDOW_TYPE_DOCK" : "_NET_WM_WINDOW_TYPE_TOOLBAR";
  role.outOfTaskbar = true;
  role.everyDesktop = true;
  role.frame = Frame::kBare;
  role.takesFocus = false;  // the bar hands the keyboard on, it never keeps it
}

WindowRole RoleOf(const WindowCreation& creation) {
  WindowRole role;
  SetStacking(role, IsBare(creation), (creation.exStyle & WS_EX_TOPMOST) != 0);
  role.acceptsFiles = creation.acceptsFiles || (creation.exStyle & WS_EX_ACCEPTFILES);
  if (creation.icon) role.icon = FindModuleBitmap("ICON_1");
  return role;
}

}  // namespace

OwnWindow::OwnWindow(HWND hwnd, const WindowCreation& creation)
    : TopLevelWindow<Fl_Window>(creation.x, creation.y, 1, 1),
      hwnd_(hwnd),
      bare_(IsBare(creation)) {
  end();
  MoveTo(PlaceOf(creation));
  role = RoleOf(creation);
  if (bare_) clear_border();
  SetTitle(creation.title);
  box(FL_NO_BOX);
  color(fl_rgb_color(GetRValue(creation.background), GetGValue(creation.background),
                     GetBValue(creation.background)));
  callback(CloseRequested, this);
  // The desktop follows the root's properties for the manager's desktops already.
  if (bare_) {
    rootEvents_ = AddXEventHandler([this](const XEvent& event) { return HandleRootEvent(event); });
  }
}

OwnWindow::~OwnWindow() {
  if (rootEvents_) RemoveXEventHandler(rootEvents_);
  Fl::remove_timeout(FollowManager, this);
}

bool OwnWindow::HandleRootEvent(const XEvent& event) {
  if (event.type == PropertyNotify && event.xproperty.window == RootXWindow() &&
      event.xproperty.atom == XAtom("_NET_SUPPORTING_WM_CHECK")) {
    // From the loop, not in the middle of reading events.
    Fl::remove_timeout(FollowManager, this);
    Fl::add_timeout(0.0, FollowManager, this);
  }
  return false;
}

void OwnWindow::FollowManager(void* self) {
  auto* window = static_cast<OwnWindow*>(self);
  WindowRole now = window->role;
  SetStacking(now, window->bare_, now.above);
  if (std::strcmp(now.type, window->role.type) == 0) return;
  window->role = now;
  if (window->shown()) RemapTopLevel(*window, window->role);
}

void OwnWindow::SetTitle(const std::string& title) {
  title_ = title;
  copy_label(ToUtf8(title).c_str());
}

void OwnWindow::SetTopmost(bool topmost) {
  if (role.above == topmost) return;
  SetStacking(role, bare_, topmost);
  if (shown()) RemapTopLevel(*this, role);
}

void OwnWindow::AcceptFiles(bool accept) {
  role.acceptsFiles = accept;
  SetAcceptsFiles(*this, accept);
}

bool OwnWindow::Blocked() const {
  return Fl::modal() && Fl::modal() != this;
}

void OwnWindow::MoveTo(const WindowPlace& place) {
  place_ = place;
  ScreenRect shown = ShownAt(place_);
  resize(shown.x, shown.y, shown.w, shown.h);
  ReserveEdge();
}

void OwnWindow::ReserveEdge() {
  if (!bare_ || !shown()) return;
  edge_.Update(fl_xid(this), Shown(), KnownMonitors());
}

// Positions in the logic's pixels; during a drag, the position that moves the logic's place to
// where the pointer takes the window.
POINT OwnWindow::MousePosition() const {
  if (dragged_) {
    POINT pointer{static_cast<int16_t>(Fl::event_x_root()),
                  static_cast<int16_t>(Fl::event_y_root())};
    return DragPosition(press_, pointer, place_, KnownMonitors());
  }
  return POINT{static_cast<int16_t>(LogicOffset(Fl::event_x(), place_.scale)),
               static_cast<int16_t>(LogicOffset(Fl::event_y(), place_.scale))};
}

void OwnWindow::BringModalForward() {
  // Raised and given the keyboard; a window manager also shows it again if it was minimized.
  if (Fl_Window* modal = Fl::modal(); modal && modal->shown()) ActivateXWindow(fl_xid(modal));
}

void OwnWindow::SendMouse(UINT message) {
  if (!hwnd_) return;
  POINT at = MousePosition();
  LPARAM position = MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
  Deliver(hwnd_, message, KeyState(), position);
  // What a press asked of the server (a screen switch's unmaps and maps, the focus it gave)
  // goes out now, not after the rest of the events read with it.
  SendPendingFocus();
  XFlush(XDisplay());
}

int OwnWindow::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Blocked()) {
        BringModalForward();
        return 1;
      }
      dragged_ = false;
      press_.pressScreen =
          POINT{static_cast<int16_t>(Fl::event_x()), static_cast<int16_t>(Fl::event_y())};
      press_.pressLogic = MousePosition();
      if (Fl::event_button() == FL_LEFT_MOUSE) SendMouse(WM_LBUTTONDOWN);
      if (Fl::event_button() == FL_RIGHT_MOUSE) SendMouse(WM_RBUTTONDOWN);
      return 1;  // so that the drag and the release come here too
    case FL_RELEASE:
      if (Blocked() && !confining_) return 1;
      if (Fl::event_button() == FL_LEFT_MOUSE) SendMouse(WM_LBUTTONUP);
      if (Fl::event_button() == FL_RIGHT_MOUSE) SendMouse(WM_RBUTTONUP);
      return 1;
    case FL_MOVE:
    case FL_DRAG:
      if (!Blocked()) SendMouse(WM_MOUSEMOVE);
      return 1;
    case FL_ENTER:
    case FL_LEAVE:
      return 1;
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_LEAVE:
    case FL_DND_RELEASE:
    case FL_PASTE:
      return HandleFileDrop(*this, event);
    default:
      return TopLevelWindow<Fl_Window>::handle(event);
  }
}

void OwnWindow::draw() {
  if (!hwnd_) return;
  painting_ = true;
  Deliver(hwnd_, WM_PAINT, 0, 0);
  painting_ = false;
  GiveBackStartupMemorySoon();
}

void OwnWindow::CloseRequested(Fl_Widget*, void* self) {
  // FLTK also calls a window's callback for Escape; only a close request from the window
  // manager or another program closes the window.
  auto* window = static_cast<OwnWindow*>(self);
  if (Fl::event() == FL_CLOSE && window->hwnd_) Deliver(window->hwnd_, WM_CLOSE, 0, 0);
}

}  // namespace platform::x11
