// offer-clipboard TEXT [--timeout S]: owns the CLIPBOARD selection with TEXT (UTF-8) and answers
// the programs that paste it. Prints the owner window and returns once it owns the selection; a
// process of its own goes on answering until another owner takes the selection or the timeout
// passes. The owner's _PROBE_PASTES counts the texts it has sent, each counted once its answer
// is on its way: an input event made afterwards reaches the pasting program after the text.
#include <X11/Xatom.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "xprobe.h"

namespace xprobe {

namespace {

void Answer(Display* display, Window owner, const XSelectionRequestEvent& request,
            const std::string& text, long* sent) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = request.property ? request.property : request.target;
  Atom utf8 = AtomOf("UTF8_STRING");
  if (request.target == AtomOf("TARGETS")) {
    Atom targets[] = {AtomOf("TARGETS"), utf8, XA_STRING};
    XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(targets), 3);
  } else if (request.target == utf8 || request.target == XA_STRING) {
    XChangeProperty(display, request.requestor, reply.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
  } else {
    reply.property = None;
  }
  XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
  if (reply.property != None && request.target != AtomOf("TARGETS")) {
    long pastes = ++*sent;
    XChangeProperty(display, owner, AtomOf("_PROBE_PASTES"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pastes), 1);
  }
  XFlush(display);
}

}  // namespace

int OfferClipboard(const Args& args) {
  if (args.positional.empty()) return kUsage;
  const std::string text = args.positional[0];
  Display* display = Connect();
  Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = AtomOf("CLIPBOARD");
  XSetSelectionOwner(display, clipboard, owner, CurrentTime);
  XSync(display, False);
  if (XGetSelectionOwner(display, clipboard) != owner) return kTimedOut;
  std::printf("%lu\n", owner);
  std::fflush(stdout);
  if (::fork() != 0) _exit(kDone);  // the caller goes on; the connection stays with the child
  int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  auto deadline = DeadlineAfter(args.Timeout());
  XEvent event;
  long sent = 0;
  while (NextEvent(event, deadline)) {
    if (event.type == SelectionClear) break;
    if (event.type == SelectionRequest)
      Answer(display, owner, event.xselectionrequest, text, &sent);
  }
  _exit(kDone);
}

}  // namespace xprobe
