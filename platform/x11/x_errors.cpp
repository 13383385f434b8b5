#include "platform/x11/x_errors.h"

#include <X11/Xlib.h>

#include "platform/x11/x_display.h"

namespace platform::x11 {

namespace {

XErrorHandler previousHandler = nullptr;
int trapDepth = 0;
int trappedErrors = 0;

int OnXError(Display* display, XErrorEvent* error) {
  if (trapDepth > 0) {
    ++trappedErrors;
    return 0;
  }
  switch (error->error_code) {
    case BadWindow:
    case BadDrawable:
    case BadMatch:
      return 0;
    default:
      return previousHandler ? previousHandler(display, error) : 0;
  }
}

}  // namespace

void InstallXErrorHandler() {
  XErrorHandler replaced = XSetErrorHandler(OnXError);
  if (replaced != OnXError) previousHandler = replaced;
}

XErrorTrap::XErrorTrap() {
  // Errors of earlier requests belong to the ordinary handler, not to this trap.
  XSync(XDisplay(), False);
  ++trapDepth;
  errorsBefore_ = trappedErrors;
}

XErrorTrap::~XErrorTrap() {
  XSync(XDisplay(), False);
  --trapDepth;
}

bool XErrorTrap::Failed() {
  XSync(XDisplay(), False);
  return trappedErrors != errorsBefore_;
}

ServerGrab::ServerGrab() {
  XGrabServer(XDisplay());
}

ServerGrab::~ServerGrab() {
  XUngrabServer(XDisplay());
  XFlush(XDisplay());
}

}  // namespace platform::x11
