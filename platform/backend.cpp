// Installing the desktop, and the host services both backends share.
#include "platform/backend.h"

#include <unistd.h>

#include <cstdio>

#include "platform/desktop_state.h"
#include "platform/host/host_process.h"
#include "platform/host/install_layout.h"
#include "platform/host/session.h"
#include "platform/session_end.h"

namespace platform {

namespace {
std::unique_ptr<Backend>& installed() {
  // The desktop state is made first, so that it outlives the desktop at the program's end: a
  // desktop gives the handles of its windows back to it as it goes.
  [[maybe_unused]] static DesktopState& outlives = state();
  static std::unique_ptr<Backend> desktop;
  return desktop;
}
}  // namespace

Backend& backend() {
  // A desktop must be installed before this is called; until then the pointer is null.
  return *installed();
}

void InstallBackend(std::unique_ptr<Backend> desktop) {
  // The old desktop is destroyed while the state its window handles go back to still holds them;
  // only then is the state reset. The new desktop was constructed by the caller, so its
  // constructor has run before this reset.
  installed().reset();
  ResetState();
  installed() = std::move(desktop);
}

time_t Backend::Now() {
  return std::time(nullptr);
}

std::string Backend::ModuleFileName() {
  return ProgramLayout().moduleFile;
}

std::string Backend::WindowsDirectory() {
  return ProgramLayout().windowsDirectory;
}

OwnDesktops* Backend::Desktops() {
  return nullptr;
}

OwnDesktops* Backend::DesktopsBefore() {
  return nullptr;
}

long Backend::StartProcess(const ProcessStart& start) {
  return SpawnDetached(start);
}

HostCommandResult Backend::RunCommand(const std::vector<std::string>& argv, int timeoutMs) {
  return RunCommandOnHost(argv, timeoutMs);
}

bool Backend::StartCommand(const std::vector<std::string>& argv, int timeoutMs,
                           std::function<void(const HostCommandResult&)> ended) {
  // This default blocks until the command ends or the time runs out, and calls ended before it
  // returns, so a caller must be ready for ended to run inside this call.
  RunningCommand command;
  if (!StartCommandOnHost(argv, command)) return false;
  ended(WaitForCommand(command, timeoutMs));
  return true;
}

ManagedEnd Backend::EndThroughSessionManager() {
  return ManagedEnd::kNoManager;
}

void Backend::EndProgramWithSession() {}

bool Backend::ExitSession(UINT returnCode) {
  // EndSession gets its steps as callbacks that make virtual calls on this backend, so a backend
  // changes a step by overriding its method. They capture this and must not outlive the backend.
  SessionDesktop desktop;
  desktop.host = CurrentSessionHost();
  // Set after the line above, which replaces the whole host record and would wipe the name.
  desktop.host.windowManager = WindowManagerName();
  desktop.endThroughManager = [this] { return EndThroughSessionManager(); };
  desktop.windowManagerWay = [this](SessionEnd end) { return WindowManagerWay(end); };
  desktop.closePrograms = [this](int timeoutMs) { return CloseProgramWindows(timeoutMs); };
  desktop.run = RunUntilAccepted;
  desktop.restartProgram = [this] { RestartProgram(); };
  desktop.endProgram = [this] { EndProgramWithSession(); };
  return EndSession(returnCode, desktop);
}

// An empty result means nothing was cancelled and no window was asked to close.
ClosingPrograms Backend::CloseProgramWindows(int) {
  return {};
}

std::string Backend::WindowManagerName() {
  return "";
}

std::function<bool()> Backend::WindowManagerWay(SessionEnd) {
  return {};
}

void Backend::RestartProgram() {}

HostCommandResult RunHostCommand(const std::vector<std::string>& argv, int timeoutMs) {
  // Goes through the virtual method, so a backend that replaces RunCommand also answers callers of
  // this free function.
  return backend().RunCommand(argv, timeoutMs);
}

}  // namespace platform
