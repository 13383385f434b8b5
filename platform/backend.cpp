// Installing the desktop, and the host services both backends share.
#include "platform/backend.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/desktop_state.h"
#include "platform/host/default_application.h"
#include "platform/host_process.h"

namespace platform {

namespace {
std::unique_ptr<Backend>& installed() {
  static std::unique_ptr<Backend> desktop;
  return desktop;
}
}  // namespace

Backend& backend() {
  return *installed();
}

void InstallBackend(std::unique_ptr<Backend> desktop) {
  installed().reset();
  ResetState();
  installed() = std::move(desktop);
}

time_t Backend::Now() {
  return std::time(nullptr);
}

std::string Backend::ModuleFileName() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::string Backend::WindowsDirectory() {
  std::filesystem::path program = ModuleFileName();
  return (program.parent_path() / "windows").string();
}

std::optional<bool> Backend::ChooseFile(FileChoice&) {
  return std::nullopt;
}

long Backend::StartProcess(const ProcessStart& start) {
  return SpawnDetached(start);
}

HostCommandResult Backend::RunCommand(const std::vector<std::string>& argv, int timeoutMs) {
  return RunCommandOnHost(argv, timeoutMs);
}

std::string Backend::DefaultApplication(const std::string& hostFile) {
  return DefaultApplicationProgram(hostFile);
}

}  // namespace platform
