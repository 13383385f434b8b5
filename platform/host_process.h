// Starting host programs by argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// Starts a program detached from the bar: in its own session, with default signal handling and
// an empty signal mask, standard input from /dev/null and none of the bar's other descriptors.
// The bar reaps it when it ends. Returns the process id, or -1 when it could not be started
// (the failure of exec included).
long SpawnDetached(const ProcessStart& start);

// Runs a command through the desktop (Backend::RunCommand), which normally runs it on the host.
HostCommandResult RunHostCommand(const std::vector<std::string>& argv, int timeoutMs);

// Runs argv[0] (a host path, or a name looked up along PATH) with argv and waits for it to end,
// at most timeoutMs; a command still running then is killed.
HostCommandResult RunCommandOnHost(const std::vector<std::string>& argv, int timeoutMs);

}  // namespace platform
