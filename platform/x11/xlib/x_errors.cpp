#include "platform/x11/xlib/x_errors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

#include <algorithm>
#include <vector>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

XErrorHandler previousHandler = nullptr;
int renderErrorBase = -1;
int doubleBufferErrorBase = -1;  // the DOUBLE-BUFFER extension's first error, BadBuffer

// The request serials the traps cover, from the first request made while a trap lived to the
// first one after it (kOpen while it lives). An error arrives after its request was made, maybe
// long after: the serial tells which trap it belongs to, so no trap waits for the server to tell
// it apart from the errors of earlier or later requests.
constexpr unsigned long kOpen = ~0UL;
struct Covered {
  unsigned long from, to;
};
std::vector<Covered> covered;
bool anyTrapped = false;
unsigned long lastTrapped = 0;  // the serial of the latest error a trap swallowed

bool Trapped(unsigned long serial) {
  return std::any_of(covered.begin(), covered.end(), [serial](const Covered& range) {
    return serial >= range.from && serial < range.to;
  });
}

// Forgets the ranges whose requests the server has all answered: their errors have come.
void ForgetAnswered() {
  unsigned long answered = LastKnownRequestProcessed(XDisplay());
  std::erase_if(covered, [answered](const Covered& range) {
    return range.to != kOpen && (range.to <= range.from || range.to - 1 <= answered);
  });
}

// The errors ignored from any request, as they mean a resource went away with a window destroyed
// under the program: BadWindow and BadDrawable (the window itself), BadMatch (a request that no
// longer fits the window's state), BadGC and Render's BadPicture (the graphics context and the
// picture the drawing made for it), and the DOUBLE-BUFFER extension's BadBuffer (the back buffer
// FLTK gave a double-buffered window, gone with it).
bool AboutVanishedWindow(const XErrorEvent& error) {
  switch (error.error_code) {
    case BadWindow:
    case BadDrawable:
    case BadMatch:
    case BadGC:
      return true;
    default:
      return (renderErrorBase >= 0 && error.error_code == renderErrorBase + BadPicture) ||
             (doubleBufferErrorBase >= 0 && error.error_code == doubleBufferErrorBase);
  }
}

int OnXError(Display* display, XErrorEvent* error) {
  if (Trapped(error->serial)) {
    anyTrapped = true;
    lastTrapped = std::max(lastTrapped, error->serial);
    return 0;
  }
  if (AboutVanishedWindow(*error)) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void InstallXErrorHandler() {
  int eventBase = 0;
  if (!XRenderQueryExtension(XDisplay(), &eventBase, &renderErrorBase)) renderErrorBase = -1;
  int opcode = 0;
  if (!XQueryExtension(XDisplay(), "DOUBLE-BUFFER", &opcode, &eventBase, &doubleBufferErrorBase)) {
    doubleBufferErrorBase = -1;
  }
  XErrorHandler replaced = XSetErrorHandler(OnXError);
  if (replaced != OnXError) previousHandler = replaced;
}

XErrorTrap::XErrorTrap() : from_(NextRequest(XDisplay())) {
  ForgetAnswered();
  covered.push_back(Covered{from_, kOpen});
}

XErrorTrap::~XErrorTrap() {
  unsigned long to = NextRequest(XDisplay());
  for (auto range = covered.rbegin(); range != covered.rend(); ++range) {
    if (range->from == from_ && range->to == kOpen) {
      range->to = to;
      break;
    }
  }
  // The requests go out now, as they did when the trap waited for their answers.
  XFlush(XDisplay());
  ForgetAnswered();
}

bool XErrorTrap::Failed() {
  XSync(XDisplay(), False);
  return anyTrapped && lastTrapped >= from_;
}

ServerGrab::ServerGrab() {
  XGrabServer(XDisplay());
}

ServerGrab::~ServerGrab() {
  XUngrabServer(XDisplay());
  XFlush(XDisplay());
}

}  // namespace platform::x11
