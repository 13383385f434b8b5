// The bar as a client of the session manager (XSMP, libSM on ICE), where one runs: the
// session is ended through it, so that it asks every program before any closes and lets any
// of them cancel. The bar connects when it first ends the session and stays connected: once
// the session manager says the session ends (Die), the bar ends too, whoever asked.
#pragma once

#include <X11/SM/SMlib.h>

#include <functional>

#include "platform/backend.h"

namespace platform::x11 {

class SessionClient {
 public:
  // endProgram ends the bar as a signal to end does.
  explicit SessionClient(std::function<void()> endProgram);
  ~SessionClient();
  SessionClient(const SessionClient&) = delete;
  SessionClient& operator=(const SessionClient&) = delete;

  // Asks the session manager that SESSION_MANAGER names for a global save with shutdown and
  // any interaction, and waits, showing that it does, until the manager ends the session or a
  // program cancels, at most timeoutMs or until the user stops waiting. kNoManager when none
  // can be reached, or when it does not start the ending within kStartTimeoutMs (xsm, for one,
  // ends sessions only from its own window).
  ManagedEnd EndSession(HWND owner, int timeoutMs);
  static constexpr int kStartTimeoutMs = 5000;

 private:
  bool Connect();
  void Disconnect();
  void SetProperties();
  static void Readable(int fd, void* self);
  static void SaveYourself(SmcConn, SmPointer self, int, Bool, int, Bool);
  static void Die(SmcConn, SmPointer self);
  static void SaveComplete(SmcConn, SmPointer) {}
  static void ShutdownCancelled(SmcConn, SmPointer self);

  std::function<void()> endProgram_;
  SmcConn connection_ = nullptr;
  int fd_ = -1;
  bool waiting_ = false;
  bool shutdownStarted_ = false;  // the manager asked the bar too to save for a shutdown
  bool died_ = false;
  bool cancelled_ = false;
  bool lost_ = false;
};

}  // namespace platform::x11
