// Whether a program still answers: the _NET_WM_PING protocol. The window is pinged and the
// answer, which the program sends to the root window, is heard on a connection of the list's
// own that listens there, apart from the list's windows.
#pragma once

#include <X11/Xlib.h>

namespace tasklist {

class PingAnswer {
 public:
  // Pings the window when it takes part in _NET_WM_PING (its WM_PROTOCOLS holds it).
  PingAnswer(Display* display, Window window, Time time);
  ~PingAnswer();
  PingAnswer(const PingAnswer&) = delete;
  PingAnswer& operator=(const PingAnswer&) = delete;

  // False when the window does not take part, or no connection could be opened to listen.
  bool Sent() const { return sent_; }
  // Whether the answer has come, from what the server has sent so far.
  bool Answered();

 private:
  Display* listening_ = nullptr;
  Window window_;
  Atom protocols_ = None, ping_ = None;
  bool sent_ = false, answered_ = false;
};

}  // namespace tasklist
