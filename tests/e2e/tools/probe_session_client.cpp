// A client of the session manager (XSMP) with a window of its own, as a program of the session
// is: each save it is asked for is counted in _PROBE_SAVE_ASKED on its window; with --cancel it
// asks to interact and cancels a shutdown, as a user answering "Cancel" to "Save changes?"
// would, and a cancelled shutdown sets _PROBE_SHUTDOWN_CANCELLED. It ends when the session
// manager tells it to die.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "xprobe.h"

namespace xprobe {

namespace {

// The state that the session callbacks share: each gets its address as client data. SessionClient
// fills it in before the connection opens, since the callbacks write to the window.
struct Client {
  Display* display = nullptr;
  Window window = 0;
  bool cancel = false;
  long saves = 0;
};

void Mark(Client& client, const char* name, long value) {
  XChangeProperty(client.display, client.window, AtomOf(name), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&value), 1);
  // The flush is needed: the main loop waits on the session connection alone, so nothing else
  // would send the change while it sleeps.
  XFlush(client.display);
}

// Runs when the session manager grants the interaction that SaveYourself asked for. True in the
// first answer cancels the shutdown; the second completes the save that SaveYourself left open.
void Interact(SmcConn connection, SmPointer data) {
  SmcInteractDone(connection, static_cast<Client*>(data)->cancel ? True : False);
  SmcSaveYourselfDone(connection, True);
}

void SaveYourself(SmcConn connection, SmPointer data, int, Bool shutdown, int style, Bool) {
  auto* client = static_cast<Client*>(data);
  // Counts each request, also one that belongs to no shutdown, such as the save a session manager
  // asks of a newly registered client.
  Mark(*client, "_PROBE_SAVE_ASKED", ++client->saves);
  // Interaction is asked for only in a shutdown that allows it in any case. If the request cannot
  // be made, the save is answered at once below.
  if (client->cancel && shutdown && style == SmInteractStyleAny &&
      SmcInteractRequest(connection, SmDialogNormal, Interact, data)) {
    // The save stays unanswered here on purpose: Interact reports it done, and it must be reported
    // once only.
    return;
  }
  SmcSaveYourselfDone(connection, True);
}

void Die(SmcConn connection, SmPointer) {
  SmcCloseConnection(connection, 0, nullptr);
  // Leaves from within the callback, so the loop in SessionClient does not touch the closed
  // connection again.
  std::exit(0);
}

// There is nothing to do after a save, but the callback is named in the mask given to
// SmcOpenConnection and so must exist.
void SaveComplete(SmcConn, SmPointer) {}

void ShutdownCancelled(SmcConn, SmPointer data) {
  Mark(*static_cast<Client*>(data), "_PROBE_SHUTDOWN_CANCELLED", 1);
}

}  // namespace

int SessionClient(const Args& args) {
  if (args.positional.empty()) return kUsage;
  static Client client;
  client.display = Connect();
  client.cancel = args.options.contains("cancel") && args.Option("cancel") == "yes";
  client.window =
      XCreateSimpleWindow(client.display, DefaultRootWindow(client.display), 0, 0, 200, 100, 0, 0,
                          WhitePixel(client.display, DefaultScreen(client.display)));
  XStoreName(client.display, client.window, args.positional[0].c_str());
  // Set before any save can be asked for, so a reader finds 0 and not a missing property.
  Mark(client, "_PROBE_SAVE_ASKED", 0);
  SmcCallbacks callbacks{};
  callbacks.save_yourself = {SaveYourself, &client};
  callbacks.die = {Die, &client};
  callbacks.save_complete = {SaveComplete, &client};
  callbacks.shutdown_cancelled = {ShutdownCancelled, &client};
  char* id = nullptr;
  char error[256] = "";
  // Without addresses the library finds the manager through SESSION_MANAGER, and without a
  // previous id the client registers as a new one. The mask must name each callback that is set
  // above.
  SmcConn connection = SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor,
                                         SmcSaveYourselfProcMask | SmcDieProcMask |
                                             SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask,
                                         &callbacks, nullptr, &id, sizeof error, error);
  if (!connection) {
    std::fprintf(stderr, "pellago_xprobe: no session manager: %s\n", error);
    return kUsage;
  }
  char program[] = "pellago_xprobe";
  char user[] = "tester";
  char never = SmRestartNever;
  // The lengths leave out the closing zero byte: "tester" counts 6.
  SmPropValue programValue{sizeof program - 1, program}, userValue{sizeof user - 1, user},
      hintValue{1, &never};
  SmProp props[] = {
      {const_cast<char*>(SmProgram), const_cast<char*>(SmARRAY8), 1, &programValue},
      {const_cast<char*>(SmUserID), const_cast<char*>(SmARRAY8), 1, &userValue},
      {const_cast<char*>(SmRestartCommand), const_cast<char*>(SmLISTofARRAY8), 1, &programValue},
      {const_cast<char*>(SmCloneCommand), const_cast<char*>(SmLISTofARRAY8), 1, &programValue},
      {const_cast<char*>(SmRestartStyleHint), const_cast<char*>(SmCARD8), 1, &hintValue}};
  SmProp* list[] = {&props[0], &props[1], &props[2], &props[3], &props[4]};
  SmcSetProperties(connection, 5, list);
  // Mapped only after registration, so a window on the screen means that the session manager knows
  // this client.
  XMapWindow(client.display, client.window);
  XFlush(client.display);
  IceConn ice = SmcGetIceConnection(connection);
  for (;;) {
    pollfd watched{IceConnectionNumber(ice), POLLIN, 0};
    // A poll broken off, by a signal for instance, is simply begun again.
    if (poll(&watched, 1, -1) < 0) continue;
    // The callbacks above run inside this call. An I/O error means that the connection to the
    // session manager is lost, which ends the client normally.
    if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) return kDone;
  }
}

}  // namespace xprobe
