#include "platform/x11/session_client.h"

#include <FL/Fl.H>
#include <X11/ICE/ICElib.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/x11/dialogs/message_box.h"

namespace platform::x11 {

namespace {

// ICE's own handler for a broken connection ends the program: here the connection is only
// dropped, and the bar goes on without a session manager.
void IgnoreIceIOError(IceConn) {}

std::string ProgramPath() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "pellago";
}

std::string UserName() {
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_name ? user->pw_name : std::to_string(::getuid());
}

// A property of one or more texts (SmARRAY8 or SmLISTofARRAY8).
struct TextProperty {
  SmProp prop{};
  std::vector<SmPropValue> values;
  TextProperty(const char* name, const char* type, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      values.push_back(SmPropValue{static_cast<int>(text.size()), const_cast<char*>(text.c_str())});
    }
    prop.name = const_cast<char*>(name);
    prop.type = const_cast<char*>(type);
    prop.num_vals = static_cast<int>(values.size());
    prop.vals = values.data();
  }
};

}  // namespace

SessionClient::SessionClient(std::function<void()> endProgram)
    : endProgram_(std::move(endProgram)) {}

SessionClient::~SessionClient() {
  Disconnect();
}

bool SessionClient::Connect() {
  if (connection_) return true;
  const char* manager = std::getenv("SESSION_MANAGER");
  if (!manager || !*manager) return false;
  IceSetIOErrorHandler(IgnoreIceIOError);
  SmcCallbacks callbacks{};
  callbacks.save_yourself.callback = SaveYourself;
  callbacks.save_yourself.client_data = this;
  callbacks.die.callback = Die;
  callbacks.die.client_data = this;
  callbacks.save_complete.callback = SaveComplete;
  callbacks.save_complete.client_data = this;
  callbacks.shutdown_cancelled.callback = ShutdownCancelled;
  callbacks.shutdown_cancelled.client_data = this;
  char* clientId = nullptr;
  char error[256] = "";
  connection_ = SmcOpenConnection(nullptr, this, SmProtoMajor, SmProtoMinor,
                                  SmcSaveYourselfProcMask | SmcDieProcMask |
                                      SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask,
                                  &callbacks, nullptr, &clientId, sizeof error, error);
  std::free(clientId);
  if (!connection_) return false;
  lost_ = false;
  SetProperties();
  fd_ = IceConnectionNumber(SmcGetIceConnection(connection_));
  Fl::add_fd(fd_, FL_READ, Readable, this);
  return true;
}

void SessionClient::Disconnect() {
  if (!connection_) return;
  Fl::remove_fd(fd_);
  SmcCloseConnection(connection_, 0, nullptr);
  connection_ = nullptr;
  fd_ = -1;
}

// What the protocol asks of every client. The bar is started by the desktop's own autostart,
// not restored by the session manager, so it asks never to be restarted.
void SessionClient::SetProperties() {
  std::string program = ProgramPath();
  char never = SmRestartNever;
  TextProperty programProp(SmProgram, SmARRAY8, {program});
  TextProperty user(SmUserID, SmARRAY8, {UserName()});
  TextProperty restart(SmRestartCommand, SmLISTofARRAY8, {program});
  TextProperty clone(SmCloneCommand, SmLISTofARRAY8, {program});
  SmPropValue hintValue{1, &never};
  SmProp hint{const_cast<char*>(SmRestartStyleHint), const_cast<char*>(SmCARD8), 1, &hintValue};
  SmProp* props[] = {&programProp.prop, &user.prop, &restart.prop, &clone.prop, &hint};
  SmcSetProperties(connection_, 5, props);
}

void SessionClient::Readable(int, void* self) {
  auto* client = static_cast<SessionClient*>(self);
  if (!client->connection_) return;
  IceConn ice = SmcGetIceConnection(client->connection_);
  if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) {
    client->lost_ = true;
    client->Disconnect();
  }
}

// The bar has nothing to save that its end does not save: it agrees at once, and asks nothing.
void SessionClient::SaveYourself(SmcConn connection, SmPointer self, int, Bool shutdown, int,
                                 Bool) {
  if (shutdown) static_cast<SessionClient*>(self)->shutdownStarted_ = true;
  SmcSaveYourselfDone(connection, True);
}

void SessionClient::Die(SmcConn, SmPointer self) {
  auto* client = static_cast<SessionClient*>(self);
  client->died_ = true;
  // Asked by the bar itself, the end follows once the waiting is over; otherwise it is now.
  if (!client->waiting_) client->endProgram_();
}

void SessionClient::ShutdownCancelled(SmcConn, SmPointer self) {
  static_cast<SessionClient*>(self)->cancelled_ = true;
}

ManagedEnd SessionClient::EndSession(HWND owner, int timeoutMs) {
  if (!Connect()) return ManagedEnd::kNoManager;
  died_ = cancelled_ = shutdownStarted_ = false;
  waiting_ = true;
  SmcRequestSaveYourself(connection_, SmSaveBoth, True, SmInteractStyleAny, False, True);
  IceFlush(SmcGetIceConnection(connection_));
  auto start = std::chrono::steady_clock::now();
  auto ignored = [this, start] {
    return !shutdownStarted_ &&
           std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kStartTimeoutMs);
  };
  RunWaitingBox(
      owner, "Waiting for the programs to agree to end the session...", "Pellago",
      [&] { return died_ || cancelled_ || lost_ || ignored(); }, timeoutMs);
  waiting_ = false;
  if (died_) return ManagedEnd::kEnding;
  if (cancelled_) return ManagedEnd::kCancelled;
  if (lost_ || ignored()) return ManagedEnd::kNoManager;
  return ManagedEnd::kNotWaited;
}

}  // namespace platform::x11
