// Top-level FLTK windows that tell the window manager what they are before they are mapped: the
// window type, the state (above others, out of the task bar), the owner of a dialog, the icon.
// FLTK 1.3 maps a window in the same call that creates it, which is too late for a dock.
#pragma once

#include <FL/Fl_Window.H>

#include "platform/objects.h"

namespace platform::x11 {

struct WindowRole {
  const char* type = "_NET_WM_WINDOW_TYPE_NORMAL";  // the EWMH window type
  bool above = false;                               // _NET_WM_STATE_ABOVE
  bool outOfTaskbar = false;                        // _NET_WM_STATE_SKIP_TASKBAR and _PAGER
  bool takesFocus = true;                           // the ICCCM input hint
  bool acceptsFiles = false;                        // XdndAware
  unsigned long owner = 0;                          // the X window a dialog belongs to
  const Bitmap* icon = nullptr;                     // _NET_WM_ICON
};

// Creates the X window of a top-level FLTK window at the window's own position and size, sets
// every property of its role, then maps it: what FLTK does in show(), in that order.
void MapTopLevel(Fl_Window& window, const WindowRole& role);

// Sets or removes XdndAware on a shown window.
void SetAcceptsFiles(Fl_Window& window, bool accept);

// A top-level window of any FLTK window class that is shown with its role.
template <class Base>
class TopLevelWindow : public Base {
 public:
  using Base::Base;
  WindowRole role;

  void show() override {
    if (this->shown()) {
      Base::show();
      return;
    }
    this->force_position(1);  // the window stands where it was asked to
    MapTopLevel(*this, role);
  }
};

}  // namespace platform::x11
