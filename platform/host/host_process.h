// Starting host programs by argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct HostCommandResult {
  bool started = false;
  int exitStatus = -1;  // the status it exited with; -1 when killed or never started
  std::string output;   // what it wrote on its standard output (the first 64 KiB)
};

// A program start, already split into its argument vector.
struct ProcessStart {
  std::string program;  // host path of the executable
  std::vector<std::string> argv;
  std::string hostDirectory;  // the current directory the program starts in
  // NAME=value entries the program gets beside the bar's own environment, each in place of
  // the bar's entry of that name.
  std::vector<std::string> environment;
};

// The bar's environment with the entries of `extra` in place of those of the same names.
std::vector<std::string> EnvironmentWith(char** base, const std::vector<std::string>& extra);

// Starts a program detached from the bar: in its own session, with default signal handling and
// an empty signal mask, standard input from /dev/null and none of the bar's other descriptors.
// The bar reaps it when it ends. Returns the process id, or minus the error number (errno.h)
// when it could not be started, the failure of exec included.
long SpawnDetached(const ProcessStart& start);

// Runs argv[0] (a host path, or a name looked up along PATH) with argv and waits for it to end,
// at most timeoutMs; a command still running then is killed.
HostCommandResult RunCommandOnHost(const std::vector<std::string>& argv, int timeoutMs);

// A command started beside the program and watched from its message loop: started at once,
// its output read as it comes and its end collected once endFd is readable.
struct RunningCommand {
  long pid = -1;
  int endFd = -1;     // a process descriptor: readable once the command has ended
  int outputFd = -1;  // its standard output and error together, read without blocking
  std::string output;
};

// Starts argv[0] (a host path, or a name looked up along PATH) with argv, standard input from
// /dev/null and none of the bar's descriptors. False when it could not start.
bool StartCommandOnHost(const std::vector<std::string>& argv, RunningCommand& command);

// Adds what the command has written so far to its output (the first 64 KiB are kept). False
// once its output has ended.
bool ReadCommandOutput(RunningCommand& command);

// Collects the command's end, killing it first when stop is set (or when it has not ended),
// and closes its descriptors. The result holds everything it wrote.
HostCommandResult FinishCommand(RunningCommand& command, bool stop);

// Waits here for a started command to end, at most timeoutMs, and finishes it.
HostCommandResult WaitForCommand(RunningCommand& command, int timeoutMs);

}  // namespace platform
