/*
 * Moves the end signals out of signal context: the handler writes a byte to a pipe, FLTK's loop
 * finds the read end readable, and the callback there runs the stored function once.
 */
#include "platform/x11/end_signals.h"

#include <FL/Fl.H>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace platform::x11 {

namespace {

int pipeEnds[2] = {-1, -1};
bool requested = false;
std::function<void()>& OnEnd() {
  static std::function<void()> onEnd;
  return onEnd;
}

void OnSignal(int number) {
  // The write may change errno while the interrupted code has yet to read its own.
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(number);
  // A full pipe already holds a signal the loop has yet to see.
  [[maybe_unused]] ssize_t ignored = ::write(pipeEnds[1], &byte, 1);
  errno = saved;
}

void OnPipeReadable(int fd, void*) {
  unsigned char drained[64];
  // Read until the pipe is empty, else the loop would find it readable again at once.
  while (::read(fd, drained, sizeof drained) > 0) {
  }
  if (requested) return;
  // Set before the call, so onEnd already sees EndRequested as true.
  requested = true;
  if (OnEnd()) OnEnd()();
}

}  // namespace

bool CatchEndSignals(std::function<void()> onEnd) {
  OnEnd() = std::move(onEnd);
  if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGHUP, SIGINT}) {
    if (::sigaction(number, &action, nullptr) != 0) return false;
  }
  Fl::add_fd(pipeEnds[0], FL_READ, OnPipeReadable);
  return true;
}

bool EndRequested() {
  return requested;
}

}  // namespace platform::x11
