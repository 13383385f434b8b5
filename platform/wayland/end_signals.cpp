/*
 * Turns end signals into bytes on a pipe that a loop can poll, and into a flag that stays set.
 * TakeEndSignal empties the pipe but leaves the flag, so EndRequested remains true afterwards.
 */
#include "platform/wayland/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace platform::wayland {

namespace {

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t requested = 0;

void OnSignal(int) {
  requested = 1;
  char byte = 1;
  // A full pipe already holds the news.
  [[maybe_unused]] ssize_t written = write(pipeEnds[1], &byte, 1);
}

}  // namespace

bool CatchEndSignals() {
  if (pipeEnds[0] >= 0) return true;
  // The pipe exists before any handler can write to it. Non-blocking ends keep the handler from
  // hanging on a full pipe and let TakeEndSignal stop at an empty one.
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    if (sigaction(sig, &action, nullptr) != 0) return false;
  }
  return true;
}

int EndSignalFd() {
  return pipeEnds[0];
}

bool TakeEndSignal() {
  bool came = false;
  char bytes[16];
  while (pipeEnds[0] >= 0 && read(pipeEnds[0], bytes, sizeof bytes) > 0) came = true;
  return came;
}

bool EndRequested() {
  return requested != 0;
}

}  // namespace platform::wayland
