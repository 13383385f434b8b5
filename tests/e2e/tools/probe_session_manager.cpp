// A session manager for the tests, speaking the part of XSMP a desktop's own manager speaks when
// a client asks it to end the session: a global save-yourself request with shutdown sends every
// client SaveYourself, grants their interaction requests one at a time, sends all of them
// ShutdownCancelled when one cancels, and Die once all are done. It prints
// "SESSION_MANAGER=<ids>" once it listens, then a line for each request, cancel and die, and
// ends once every client has gone after a Die. Any local client is accepted.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "xprobe.h"

namespace xprobe {

namespace {

// One per connected client. NewClient allocates it and Forget deletes it; clients, interactQueue
// and interacting hold plain pointers to it, so Forget has to take it out of all three first.
struct Client {
  SmsConn sms = nullptr;
  // True from the moment SaveYourself is sent until the client answers SaveYourselfDone; SaveDone
  // waits while it is set for anyone.
  bool saving = false;
};

std::vector<Client*> clients;
std::deque<Client*> interactQueue;
// The one client that holds the grant to interact, or null when the next in the queue may have it.
Client* interacting = nullptr;
std::vector<IceConn> connections;
bool shutdownAsked = false;
bool cancelled = false;
// Never reset, so Die goes out once; from then on Forget ends the program when the last client
// leaves.
bool dying = false;

// Flushes each line, since stdout into a pipe is buffered in blocks and a reader would otherwise
// wait for it.
void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// Called whenever the queue grows or the grant may have come free. It does nothing while another
// client interacts or after a cancel, so callers need not check.
void NextInteraction() {
  if (interacting || interactQueue.empty() || cancelled) return;
  interacting = interactQueue.front();
  interactQueue.pop_front();
  SmsInteract(interacting->sms);
}

// Sends Die only when nobody is still saving and the last global request asked for a shutdown that
// was not cancelled. After a plain global save it does nothing.
void SaveDone() {
  if (std::any_of(clients.begin(), clients.end(), [](Client* c) { return c->saving; })) return;
  if (shutdownAsked && !cancelled && !dying) {
    dying = true;
    Say("die");
    for (Client* c : clients) SmsDie(c->sms);
  }
}

// The previous id is this callback's to free. It is not looked at further: each registration is
// answered with a fresh id.
Status Register(SmsConn sms, SmPointer, char* previous) {
  std::free(previous);
  return SmsRegisterClientReply(sms, SmsGenerateClientID(sms));
}

void InteractRequest(SmsConn, SmPointer data, int) {
  interactQueue.push_back(static_cast<Client*>(data));
  NextInteraction();
}

// The first cancel empties the queue. With A interacting and B queued, A's cancel means B gets
// ShutdownCancelled and no Interact. Without a cancel the grant passes to B.
void InteractDone(SmsConn, SmPointer, Bool cancel) {
  interacting = nullptr;
  if (cancel && !cancelled) {
    cancelled = true;
    interactQueue.clear();
    Say("cancelled");
    for (Client* c : clients) SmsShutdownCancelled(c->sms);
    return;
  }
  NextInteraction();
}

void SaveYourselfRequest(SmsConn sms, SmPointer data, int saveType, Bool shutdown, int style,
                         Bool fast, Bool global) {
  Say(global && shutdown ? "request global shutdown" : "request other");
  // A request that is not global concerns the asking client alone and leaves shutdownAsked and
  // cancelled as they were.
  if (!global) {
    static_cast<Client*>(data)->saving = true;
    SmsSaveYourself(sms, saveType, shutdown, style, fast);
    return;
  }
  // Both flags are set anew before any SaveYourself is sent. If cancelled stayed true from an
  // earlier round, NextInteraction would grant nothing and SaveDone would never send Die.
  shutdownAsked = shutdown;
  cancelled = false;
  for (Client* c : clients) {
    c->saving = true;
    SmsSaveYourself(c->sms, saveType, shutdown, style, fast);
  }
}

// Granted at once, without waiting for the other clients. The client still counts as saving until
// its SaveYourselfDone.
void Phase2Request(SmsConn sms, SmPointer) {
  SmsSaveYourselfPhase2(sms);
}

// The success flag is ignored: a client that reports a failed save counts as done too.
void SaveYourselfDone(SmsConn, SmPointer data, Bool) {
  static_cast<Client*>(data)->saving = false;
  SaveDone();
}

// The common end of a client, whether it closed its connection properly or the connection broke.
void Forget(Client* client) {
  clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
  interactQueue.erase(std::remove(interactQueue.begin(), interactQueue.end(), client),
                      interactQueue.end());
  if (interacting == client) interacting = nullptr;
  // Fetched before SmsCleanUp, which frees the sms it is read from.
  IceConn ice = SmsGetIceConnection(client->sms);
  SmsCleanUp(client->sms);
  // Without negotiation IceCloseConnection closes at once instead of asking a peer that may be
  // gone.
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  delete client;
  if (dying && clients.empty()) {
    Say("ended");
    std::exit(0);
  }
  // The client that left may have been the last one saving, or the one holding the grant, so both
  // are looked at again.
  SaveDone();
  NextInteraction();
}

void CloseConnection(SmsConn, SmPointer data, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  Forget(static_cast<Client*>(data));
}

// The properties are handed over to the callback, which keeps none and frees each one and then the
// array.
void SetProperties(SmsConn, SmPointer, int count, SmProp** props) {
  for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
  std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}

// Nothing is stored by SetProperties, so the answer is an empty list.
void GetProperties(SmsConn sms, SmPointer) {
  SmsReturnProperties(sms, 0, nullptr);
}

Status NewClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  // This pointer is registered with every callback below and comes back as their data argument.
  auto* client = new Client{sms};
  clients.push_back(client);
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  callbacks->register_client = {Register, client};
  callbacks->interact_request = {InteractRequest, client};
  callbacks->interact_done = {InteractDone, client};
  callbacks->save_yourself_request = {SaveYourselfRequest, client};
  callbacks->save_yourself_phase2_request = {Phase2Request, client};
  callbacks->save_yourself_done = {SaveYourselfDone, client};
  callbacks->close_connection = {CloseConnection, client};
  callbacks->set_properties = {SetProperties, client};
  callbacks->delete_properties = {DeleteProperties, client};
  callbacks->get_properties = {GetProperties, client};
  return 1;
}

// ICE calls this for each connection opened or closed, so connections can change while messages
// are processed.
void WatchConnection(IceConn ice, IcePointer, Bool opening, IcePointer*) {
  if (opening) {
    connections.push_back(ice);
  } else {
    connections.erase(std::remove(connections.begin(), connections.end(), ice), connections.end());
  }
}

Bool AnyLocalHost(char*) {
  return True;
}

// ICElib's default handler exits the process. With one that returns, IceProcessMessages reports
// IceProcessMessagesIOError and the main loop can drop just that client.
void IgnoreIOError(IceConn) {}

}  // namespace

int SessionManager(const Args&) {
  IceSetIOErrorHandler(IgnoreIOError);
  char error[256] = "";
  if (!SmsInitialize("pellago-tests", "1", NewClient, nullptr, AnyLocalHost, sizeof error, error)) {
    std::fprintf(stderr, "pellago_xprobe: %s\n", error);
    return kUsage;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "pellago_xprobe: %s\n", error);
    return kUsage;
  }
  // The host check given to SmsInitialize covers the session protocol; setting up the ICE
  // connection itself has its own, set on each listener.
  for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listeners[i], AnyLocalHost);
  IceAddConnectionWatch(WatchConnection, nullptr);
  char* ids = IceComposeNetworkIdList(count, listeners);
  std::printf("SESSION_MANAGER=%s\n", ids);
  std::fflush(stdout);
  std::free(ids);
  for (;;) {
    // Listeners come first, then connections: with 2 listeners, open[1] is at watched[3].
    std::vector<pollfd> watched;
    for (int i = 0; i < count; ++i)
      watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    // A copy, because callbacks that close a connection shrink the original during the loop below.
    std::vector<IceConn> open = connections;
    for (IceConn ice : open) watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    for (int i = 0; i < count; ++i) {
      if (!watched[i].revents) continue;
      IceAcceptStatus status;
      IceConn ice = IceAcceptConnection(listeners[i], &status);
      if (!ice) continue;
      IceConnectStatus connecting;
      // Runs the handshake to its end before anything else is served.
      while ((connecting = IceConnectionStatus(ice)) == IceConnectPending) {
        IceProcessMessages(ice, nullptr, nullptr);
      }
      if (connecting != IceConnectAccepted) IceCloseConnection(ice);
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (!watched[count + i].revents) continue;
      if (IceProcessMessages(open[i], nullptr, nullptr) == IceProcessMessagesIOError) {
        // A connection can break before NewClient ran for it; then there is no Client to forget
        // and only the connection is closed.
        auto client = std::find_if(clients.begin(), clients.end(), [&](Client* c) {
          return SmsGetIceConnection(c->sms) == open[i];
        });
        if (client != clients.end()) {
          Forget(*client);
        } else {
          IceCloseConnection(open[i]);
        }
      }
    }
  }
}

}  // namespace xprobe
