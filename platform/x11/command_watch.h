// Commands run beside the program and watched from the message loop (FLTK's descriptor
// callbacks): the bar goes on answering while one works, and hears of its end there.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "platform/host/host_process.h"

namespace platform::x11 {

class CommandWatch {
 public:
  using Ended = std::function<void(const HostCommandResult&)>;

  CommandWatch() = default;
  // Commands still running are let go: they end on their own, unwatched.
  ~CommandWatch();
  CommandWatch(const CommandWatch&) = delete;
  CommandWatch& operator=(const CommandWatch&) = delete;

  // Starts argv; ended is called from the loop once it has ended, or once it has been killed
  // after timeoutMs. False when it could not start.
  bool Start(const std::vector<std::string>& argv, int timeoutMs, Ended ended);

 private:
  struct Watched {
    CommandWatch* watch = nullptr;
    RunningCommand command;
    Ended ended;
  };
  static void EndReadable(int fd, void* watched);
  static void OutputReadable(int fd, void* watched);
  static void TimedOut(void* watched);
  // Stops watching it, collects its end and tells it.
  void Finish(Watched* watched, bool stop);

  std::list<Watched> running_;
};

}  // namespace platform::x11
