/*
 * Runs host commands from FLTK's loop. Start registers two descriptors and a timer for each
 * command; whichever comes first, its end or the timeout, leads to Finish, which unregisters all
 * three before reporting the result.
 */
#include "platform/x11/command_watch.h"

#include <FL/Fl.H>
#include <unistd.h>

#include <utility>

namespace platform::x11 {

// The callbacks hold pointers into running_, so they must be unregistered before the list goes.
CommandWatch::~CommandWatch() {
  for (Watched& watched : running_) {
    Fl::remove_fd(watched.command.endFd);
    if (watched.command.outputFd >= 0) Fl::remove_fd(watched.command.outputFd);
    Fl::remove_timeout(TimedOut, &watched);
    ::close(watched.command.endFd);
    if (watched.command.outputFd >= 0) ::close(watched.command.outputFd);
  }
}

bool CommandWatch::Start(const std::vector<std::string>& argv, int timeoutMs, Ended ended) {
  RunningCommand command;
  if (!StartCommandOnHost(argv, command)) return false;
  // A list keeps its elements in place, so this address stays valid for the callbacks while other
  // commands come and go.
  Watched& watched = running_.emplace_back(Watched{this, std::move(command), std::move(ended)});
  Fl::add_fd(watched.command.endFd, FL_READ, EndReadable, &watched);
  Fl::add_fd(watched.command.outputFd, FL_READ, OutputReadable, &watched);
  // Seconds for FLTK: 1500 ms becomes 1.5.
  Fl::add_timeout(timeoutMs / 1000.0, TimedOut, &watched);
  return true;
}

void CommandWatch::EndReadable(int, void* watched) {
  auto* w = static_cast<Watched*>(watched);
  w->watch->Finish(w, false);
}

void CommandWatch::OutputReadable(int fd, void* watched) {
  auto* w = static_cast<Watched*>(watched);
  // Stops watching the output only; the end descriptor and the timer still lead to Finish.
  if (!ReadCommandOutput(w->command)) Fl::remove_fd(fd);
}

void CommandWatch::TimedOut(void* watched) {
  auto* w = static_cast<Watched*>(watched);
  w->watch->Finish(w, true);
}

void CommandWatch::Finish(Watched* watched, bool stop) {
  Fl::remove_fd(watched->command.endFd);
  if (watched->command.outputFd >= 0) Fl::remove_fd(watched->command.outputFd);
  Fl::remove_timeout(TimedOut, watched);
  HostCommandResult result = FinishCommand(watched->command, stop);
  // Moved out first, because the removal below destroys watched.
  Ended ended = std::move(watched->ended);
  running_.remove_if([watched](const Watched& w) { return &w == watched; });
  // Told last: what it does (a box with a loop of its own) may start the next command.
  ended(result);
}

}  // namespace platform::x11
