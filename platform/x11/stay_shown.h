// The program's own top-level windows (the bar) are never left minimized: they have no task bar
// entry to come back from. A window manager that minimizes one (openbox minimizes a modal
// dialog's owner along with the dialog) finds it mapped again at once, and the modal window of
// the program, if one is up, in front of it.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <vector>

namespace platform::x11 {

class StayShown {
 public:
  // own gives the X windows of the program's own top-level windows.
  explicit StayShown(std::function<std::vector<Window>()> own);
  ~StayShown();
  StayShown(const StayShown&) = delete;
  StayShown& operator=(const StayShown&) = delete;

 private:
  bool HandleEvent(const XEvent& event);

  std::function<std::vector<Window>()> own_;
  int handler_ = 0;
};

}  // namespace platform::x11
