// X errors. A window of another program can vanish between any two requests; an error about a
// window that is gone must never end the bar.
#pragma once

namespace platform::x11 {

// Installs the bar's handler over the one FLTK installed when it opened the display. It ignores
// every error of a request made while an XErrorTrap lived, and, from any request, BadWindow,
// BadDrawable, BadMatch, BadGC and the Render extension's BadPicture; every other error goes to
// the previous handler.
void InstallXErrorHandler();

// Swallows every X error caused while it lives, and tells whether there was one. Around requests
// on windows that may be gone: create it, make the requests, then ask Failed(). Only Failed()
// waits for the server; an error that comes after the trap has ended is still swallowed.
class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  // Waits until the server has answered every request made so far.
  bool Failed();

 private:
  unsigned long from_;  // the serial of the first request made while the trap lives
};

// Holds the server for the requests made while it lives, so no other client's request comes
// between them.
class ServerGrab {
 public:
  ServerGrab();
  ~ServerGrab();
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;
};

}  // namespace platform::x11
