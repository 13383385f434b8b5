// Fl_X, which adopts the X window made here as the FLTK window's own, is internal to FLTK.
#define FL_INTERNALS 1
#include "platform/x11/top_level_window.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// The events FLTK selects on its own top-level windows.
constexpr long kTopLevelEvents = ExposureMask | StructureNotifyMask | KeyPressMask |
                                 KeyReleaseMask | KeymapStateMask | FocusChangeMask |
                                 ButtonPressMask | ButtonReleaseMask | EnterWindowMask |
                                 LeaveWindowMask | PropertyChangeMask | PointerMotionMask;

Window CreateXWindow(const Fl_Window& window) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = kTopLevelEvents;
  attributes.colormap = fl_colormap;
  attributes.border_pixel = 0;
  attributes.bit_gravity = 0;
  attributes.background_pixel = fl_xpixel(window.color());
  unsigned long mask = CWBorderPixel | CWColormap | CWEventMask | CWBitGravity | CWBackPixel;
  return XCreateWindow(fl_display, RootXWindow(), window.x(), window.y(),
                       static_cast<unsigned>(std::max(1, window.w())),
                       static_cast<unsigned>(std::max(1, window.h())), 0, fl_visual->depth,
                       InputOutput, fl_visual->visual, mask, &attributes);
}

void SetClass(Window xid) {
  static const char kClass[] = "pellago\0Pellago";
  XChangeProperty(fl_display, xid, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kClass), sizeof kClass);
}

void SetState(Window xid, const Fl_Window& window, const WindowRole& role) {
  std::vector<long> states;
  if (role.above) states.push_back(static_cast<long>(XAtom("_NET_WM_STATE_ABOVE")));
  if (role.outOfTaskbar) {
    states.push_back(static_cast<long>(XAtom("_NET_WM_STATE_SKIP_TASKBAR")));
    states.push_back(static_cast<long>(XAtom("_NET_WM_STATE_SKIP_PAGER")));
  }
  if (role.everyDesktop) states.push_back(static_cast<long>(XAtom("_NET_WM_STATE_STICKY")));
  if (window.modal()) states.push_back(static_cast<long>(XAtom("_NET_WM_STATE_MODAL")));
  if (states.empty()) {
    XDeleteProperty(fl_display, xid, XAtom("_NET_WM_STATE"));
  } else {
    SetLongProperty(xid, XAtom("_NET_WM_STATE"), XA_ATOM, states);
  }
}

// The Motif hints: the functions and decorations the frame offers. A window that cannot be
// resized offers no maximize either: openbox drops it for such a window, whose size hints
// (min = max, from FLTK) or whose missing resize function say so.
void SetFrame(Window xid, const Fl_Window& window, Frame frame) {
  constexpr long kFunctions = 1, kDecorations = 2;
  constexpr long kResize = 2, kMove = 4, kClose = 32;
  constexpr long kBorder = 2, kResizeHandles = 4, kTitle = 8, kWindowMenu = 16;
  if (frame == Frame::kToolkit) return;
  bool resizable = frame == Frame::kDialog && window.resizable() != nullptr;
  long functions = kMove | kClose | (resizable ? kResize : 0);
  long decorations = 0;
  if (frame == Frame::kDialog) {
    decorations = kBorder | kTitle | kWindowMenu | (resizable ? kResizeHandles : 0);
  }
  Atom hints = XAtom("_MOTIF_WM_HINTS");
  SetLongProperty(xid, hints, hints, {kFunctions | kDecorations, functions, decorations, 0, 0});
}

void SetHints(Window xid, const WindowRole& role) {
  XWMHints* hints = XAllocWMHints();
  if (!hints) return;
  hints->flags = InputHint;
  hints->input = role.takesFocus ? True : False;
  XSetWMHints(fl_display, xid, hints);
  XFree(hints);
}

void SetIcon(Window xid, const Bitmap& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() < static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  std::vector<long> data{icon.width, icon.height};
  for (std::size_t i = 0; i < static_cast<std::size_t>(icon.width) * icon.height; ++i) {
    data.push_back(static_cast<long>(0xFF000000u | (icon.pixels[i] & 0xFFFFFFu)));
  }
  SetLongProperty(xid, XAtom("_NET_WM_ICON"), XA_CARDINAL, data);
}

// Everything a window manager reads when it takes the window on.
void SetRole(Window xid, Fl_Window& window, const WindowRole& role) {
  Fl_X::i(&window)->sendxjunk();  // size hints with the position, and the decorations
  SetFrame(xid, window, role.frame);
  if (role.owner) {
    XSetTransientForHint(fl_display, xid, role.owner);
  } else {
    XDeleteProperty(fl_display, xid, XA_WM_TRANSIENT_FOR);
  }
  SetLongProperty(xid, XAtom("_NET_WM_WINDOW_TYPE"), XA_ATOM,
                  {static_cast<long>(XAtom(role.type))});
  SetState(xid, window, role);
  if (role.everyDesktop) {
    SetLongProperty(xid, XAtom("_NET_WM_DESKTOP"), XA_CARDINAL, {0xFFFFFFFFL});
  }
  SetHints(xid, role);
  if (role.icon) SetIcon(xid, *role.icon);
  SetAcceptsFiles(window, role.acceptsFiles);
}

// A window manager that is told a window is withdrawn forgets it and takes WM_STATE away;
// only then may the window be mapped as a new one. Waits a second at most.
void WaitUntilForgotten(Window xid) {
  Atom wmState = XAtom("WM_STATE");
  for (int tries = 0; tries < 500; ++tries) {
    XSync(fl_display, False);
    auto state = GetLongProperty(xid, wmState, wmState);
    if (!state || state->empty() || (*state)[0] == WithdrawnState) return;
    usleep(2000);
  }
}

}  // namespace

void MapTopLevel(Fl_Window& window, const WindowRole& role) {
  fl_open_display();
  Window xid = CreateXWindow(window);
  Fl_X::set_xid(&window, xid);

  XSetWMProperties(fl_display, xid, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
  SetLongProperty(xid, XAtom("_NET_WM_PID"), XA_CARDINAL, {static_cast<long>(getpid())});
  window.label(window.label(), window.iconlabel());  // WM_NAME and _NET_WM_NAME
  Atom deleteWindow = XAtom("WM_DELETE_WINDOW");
  XChangeProperty(fl_display, xid, XAtom("WM_PROTOCOLS"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&deleteWindow), 1);
  SetClass(xid);
  SetRole(xid, window, role);

  XMapWindow(fl_display, xid);
  window.set_visible();
  int previousEvent = Fl::e_number;
  window.handle(Fl::e_number = FL_SHOW);
  Fl::e_number = previousEvent;
  window.redraw();
}

void RemapTopLevel(Fl_Window& window, const WindowRole& role) {
  Window xid = fl_xid(&window);
  if (!xid) return;
  if (!WindowManagerRunning()) {
    SetRole(xid, window, role);
    XFlush(fl_display);
    return;
  }
  bool mapped = window.visible();
  XWithdrawWindow(fl_display, xid, DefaultScreen(fl_display));
  WaitUntilForgotten(xid);
  SetRole(xid, window, role);
  XMoveWindow(fl_display, xid, window.x(), window.y());
  if (mapped) XMapWindow(fl_display, xid);
  XFlush(fl_display);
}

void SetAcceptsFiles(Fl_Window& window, bool accept) {
  Window xid = fl_xid(&window);
  if (!xid) return;
  Atom aware = XAtom("XdndAware");
  if (accept) {
    SetLongProperty(xid, aware, XA_ATOM, {4});  // the XDND version FLTK 1.3 speaks
  } else {
    XDeleteProperty(fl_display, xid, aware);
  }
}

}  // namespace platform::x11
