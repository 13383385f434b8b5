#include "platform/x11/x_errors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

#include "platform/x11/x_display.h"

namespace platform::x11 {

namespace {

XErrorHandler previousHandler = nullptr;
int trapDepth = 0;
int trappedErrors = 0;
int renderErrorBase = -1;

// Errors that mean a resource went away with a window destroyed under the program: the window
// itself, or the graphics context and the Render picture the drawing made for it.
bool AboutVanishedWindow(const XErrorEvent& error) {
  switch (error.error_code) {
    case BadWindow:
    case BadDrawable:
    case BadMatch:
    case BadGC:
      return true;
    default:
      return renderErrorBase >= 0 && error.error_code == renderErrorBase + BadPicture;
  }
}

int OnXError(Display* display, XErrorEvent* error) {
  if (trapDepth > 0) {
    ++trappedErrors;
    return 0;
  }
  if (AboutVanishedWindow(*error)) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void InstallXErrorHandler() {
  int eventBase = 0;
  if (!XRenderQueryExtension(XDisplay(), &eventBase, &renderErrorBase)) renderErrorBase = -1;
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
