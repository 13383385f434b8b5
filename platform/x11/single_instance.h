// One copy of the bar per display and user. The first copy owns an X selection named with the
// user id; the server drops the ownership when that copy's connection ends, however it ends.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace platform::x11 {

// The name of the selection, and of its atom.
std::string InstanceSelectionName();

class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another copy owns the selection. Otherwise this copy takes it, in the same server
  // grab as the look, so two copies started together cannot both come out first.
  bool AnotherRunning();

 private:
  bool HandleEvent(const XEvent& event);

  Window marker_ = 0;
  Atom selection_ = 0;
  bool owned_ = false;
  int handler_ = 0;
};

}  // namespace platform::x11
