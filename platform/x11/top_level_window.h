// Top-level FLTK windows that tell the window manager what they are before they are mapped: the
// window type, the state (above others, out of the task bar), the owner of a dialog, the icon.
// FLTK 1.3 maps a window in the same call that creates it, which is too late for a dock.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include "platform/objects.h"

namespace platform::x11 {

// What the window manager's frame offers (Motif hints); each frame asks for no minimize and no
// maximize, which would hide the bar or a modal dialog of it with no way back. Window managers
// honour these hints to different degrees: openbox takes only move and resize from the
// functions and only "a title or none" from the decorations, and offers minimize on every
// dialog whatever its hints; a click on the bar brings such a dialog back.
enum class Frame {
  kToolkit,  // as FLTK asks for it
  kBare,     // no decoration at all; moved and closed only
  kDialog,   // a title and a border; moved, closed, and resized if the window can be
};

struct WindowRole {
  const char* type = "_NET_WM_WINDOW_TYPE_NORMAL";  // the EWMH window type
  bool above = false;                               // _NET_WM_STATE_ABOVE
  bool outOfTaskbar = false;                        // _NET_WM_STATE_SKIP_TASKBAR and _PAGER
  bool everyDesktop = false;                        // on every desktop of the window manager
  Frame frame = Frame::kToolkit;
  bool takesFocus = true;        // the ICCCM input hint
  bool acceptsFiles = false;     // XdndAware
  unsigned long owner = 0;       // the X window a dialog belongs to
  const Bitmap* icon = nullptr;  // _NET_WM_ICON
};

// Creates the X window of a top-level FLTK window at the window's own position and size, sets
// every property of its role, then maps it: what FLTK does in show(), in that order.
void MapTopLevel(Fl_Window& window, const WindowRole& role);

// Gives a shown window a new role. Window managers read the window type only when they take a
// window on, so under one the window is withdrawn and mapped again with the role.
void RemapTopLevel(Fl_Window& window, const WindowRole& role);

// Sets or removes XdndAware on a shown window.
void SetAcceptsFiles(Fl_Window& window, bool accept);

// While it lives, new FLTK widgets are not added to a group that is being built elsewhere (a
// dialog under construction that shows a message box); that group is current again after.
class TopLevelBuild {
 public:
  TopLevelBuild() : building_(Fl_Group::current()) { Fl_Group::current(nullptr); }
  ~TopLevelBuild() { Fl_Group::current(building_); }
  TopLevelBuild(const TopLevelBuild&) = delete;
  TopLevelBuild& operator=(const TopLevelBuild&) = delete;

 private:
  Fl_Group* building_;
};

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
