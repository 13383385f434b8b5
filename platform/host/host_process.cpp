/*
 * Starts host programs with posix_spawn and collects their output and end. There are three ways:
 * SpawnDetached lets the program go and leaves its reaping to a thread, RunCommandOnHost blocks
 * until the end or a deadline, and StartCommandOnHost fills a RunningCommand for the caller to
 * watch. For the last, ReadCommandOutput drains the pipe whenever it is readable, and
 * FinishCommand must follow to reap the process and close the descriptors; WaitForCommand does
 * both within a time limit.
 */
#include "platform/host/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr std::size_t kOutputLimit = 64 * 1024;

// The pointers lead into the strings of args, which must stay alive and unchanged until the spawn
// is done. The closing null is how exec finds the end.
std::vector<char*> ArgumentVector(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Repeats a wait that a signal interrupted. With WNOHANG the result is 0 while the process still
// runs.
pid_t WaitFor(pid_t pid, int* status, int flags) {
  pid_t result;
  do {
    result = ::waitpid(pid, status, flags);
  } while (result < 0 && errno == EINTR);
  return result;
}

// Spawn attributes and file actions released on every path out.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  // File actions run in the child in the order they were added, so descriptors are put in place
  // first and CloseTheRest comes last.
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  // Added last, after every descriptor the program is to have is in place.
  void CloseTheRest() { posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1); }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The reaper waits in its own thread so that a started program never stays a zombie, however
// long it runs. Without a thread it is reaped by nobody until the bar ends.
void ReapLater(pid_t pid) {
  try {
    std::thread([pid] {
      int status;
      WaitFor(pid, &status, 0);
    }).detach();
  } catch (const std::system_error&) {
  }
}

}  // namespace

// Kept entries come first, then all of extra: A=1 B=2 with an extra B=3 gives A=1 B=3. A null base
// gives extra alone.
std::vector<std::string> EnvironmentWith(char** base, const std::vector<std::string>& extra) {
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> merged;
  for (char** entry = base; entry && *entry; ++entry) {
    std::string text = *entry;
    bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& wanted) {
      return nameOf(wanted) == nameOf(text);
    });
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

long SpawnDetached(const ProcessStart& start) {
  if (start.program.empty()) return -ENOENT;
  std::vector<std::string> args = start.argv;
  if (args.empty()) args.push_back(start.program);
  std::vector<char*> argv = ArgumentVector(args);

  SpawnSetup setup;
  if (!start.hostDirectory.empty()) {
    // The change of directory happens in the child; the bar's own current directory stays.
    posix_spawn_file_actions_addchdir_np(&setup.actions, start.hostDirectory.c_str());
  }
  setup.CloseTheRest();
  sigset_t noSignals, allSignals;
  sigemptyset(&noSignals);
  sigfillset(&allSignals);
  // Blocked and ignored signals survive exec, so both are reset. The attributes count only with
  // their flags set below.
  posix_spawnattr_setsigmask(&setup.attributes, &noSignals);
  posix_spawnattr_setsigdefault(&setup.attributes, &allSignals);
  posix_spawnattr_setflags(&setup.attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> environment;
  // envp points into environment, so both must live until the spawn. An empty envp stands for the
  // bar's environment unchanged.
  std::vector<char*> envp;
  if (!start.environment.empty()) {
    environment = EnvironmentWith(environ, start.environment);
    envp = ArgumentVector(environment);
  }
  pid_t pid = 0;
  int error = posix_spawn(&pid, start.program.c_str(), &setup.actions, &setup.attributes,
                          argv.data(), envp.empty() ? environ : envp.data());
  // posix_spawn returns the error number itself; negated, it cannot be mistaken for a process id.
  if (error != 0) return -error;
  ReapLater(pid);
  return pid;
}

HostCommandResult RunCommandOnHost(const std::vector<std::string>& args, int timeoutMs) {
  HostCommandResult result;
  if (args.empty()) return result;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;

  std::vector<char*> argv = ArgumentVector(args);
  SpawnSetup setup;
  // Only standard output goes to the pipe; standard error stays the bar's. The copy made by dup2
  // lacks the close-on-exec flag, so it outlives the exec.
  posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], STDOUT_FILENO);
  setup.CloseTheRest();
  pid_t pid = 0;
  // The bar's write end is closed right afterwards: while it stayed open, the reads below would
  // never see the end of the output.
  int error = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
  ::close(pipeEnds[1]);
  if (error != 0) {
    ::close(pipeEnds[0]);
    return result;
  }
  result.started = true;

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  auto remainingMs = [&deadline] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Never negative, because poll takes a negative timeout as waiting for ever.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
  };

  char buffer[4096];
  bool open = true;
  while (open && remainingMs() > 0) {
    pollfd readable{pipeEnds[0], POLLIN, 0};
    int ready = ::poll(&readable, 1, remainingMs());
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Past the limit the output is still read but dropped, so the command does not block on a
      // full pipe.
      open = false;
    } else if (result.output.size() < kOutputLimit) {
      result.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(pipeEnds[0]);

  // A command that closed its output may still be finishing; give it what is left of the time.
  int status = 0;
  pid_t waited;
  while ((waited = WaitFor(pid, &status, WNOHANG)) == 0) {
    if (remainingMs() == 0) {
      ::kill(pid, SIGKILL);
      // The killed process still has to be reaped. The output read so far is returned, with
      // exitStatus left at -1.
      WaitFor(pid, &status, 0);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // An end by signal has no exit status, so -1 stays.
  if (waited == pid && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

bool StartCommandOnHost(const std::vector<std::string>& args, RunningCommand& command) {
  command = RunningCommand{};
  if (args.empty()) return false;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  std::vector<char*> argv = ArgumentVector(args);
  SpawnSetup setup;
  posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, pipeEnds[1], STDERR_FILENO);
  setup.CloseTheRest();
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
  ::close(pipeEnds[1]);
  // The process is not reaped yet, so its id cannot have passed to another one before the
  // descriptor is opened.
  int endFd = error == 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1;
  if (endFd < 0) {
    ::close(pipeEnds[0]);
    if (error == 0) ReapLater(pid);  // started, but it cannot be watched: it is let go
    return false;
  }
  ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
  ::fcntl(endFd, F_SETFD, FD_CLOEXEC);
  command.pid = pid;
  command.endFd = endFd;
  command.outputFd = pipeEnds[0];
  return true;
}

bool ReadCommandOutput(RunningCommand& command) {
  if (command.outputFd < 0) return false;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(command.outputFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // An empty pipe that is still open is no end: the caller comes back when there is more.
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (n == 0) break;
    if (command.output.size() < kOutputLimit) {
      command.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(command.outputFd);
  // Makes later calls return false at once and takes the pipe out of WaitForCommand's poll.
  command.outputFd = -1;
  return false;
}

HostCommandResult FinishCommand(RunningCommand& command, bool stop) {
  HostCommandResult result;
  if (command.pid < 0) return result;
  result.started = true;
  int status = 0;
  pid_t pid = static_cast<pid_t>(command.pid);
  // With stop set the process is killed without asking whether it has ended, and exitStatus stays
  // -1. It is unreaped until here, so the id still belongs to it.
  if (stop || WaitFor(pid, &status, WNOHANG) != pid) {
    ::kill(pid, SIGKILL);
    WaitFor(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  }
  // What was written just before the end may still be in the pipe, so it is drained once more.
  ReadCommandOutput(command);
  // Still open when a child of the command holds the write end, or when the read failed.
  if (command.outputFd >= 0) ::close(command.outputFd);
  ::close(command.endFd);
  result.output = std::move(command.output);
  command = RunningCommand{};
  return result;
}

HostCommandResult WaitForCommand(RunningCommand& command, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) return FinishCommand(command, true);
    // Once the output has ended only the first entry is polled; a closed pipe would otherwise wake
    // the loop without pause.
    pollfd watched[2] = {{command.endFd, POLLIN, 0}, {command.outputFd, POLLIN, 0}};
    int ready = ::poll(watched, command.outputFd >= 0 ? 2 : 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return FinishCommand(command, true);
    // The end goes before the output, as FinishCommand reads what remains.
    if (watched[0].revents) return FinishCommand(command, false);
    if (command.outputFd >= 0 && watched[1].revents) ReadCommandOutput(command);
  }
}

}  // namespace platform
