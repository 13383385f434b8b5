// Feeds each input as pellago.ini to a bar built on the simulated desktop, whose constructor
// reads it; every message box is answered with OK. What was read is then saved, so the writer
// sees whatever the reader made of the bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "shell/pellago.h"

namespace {

// The program's folder, in memory when the host has a tmpfs, so saves cost no disk syncs.
class ProgramFolder {
 public:
  ProgramFolder() {
    std::string pattern =
        std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
        "/pellago-fuzz-XXXXXX";
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ProgramFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static ProgramFolder folder;
  static platform::sim::SimDesktop& sim = []() -> platform::sim::SimDesktop& {
    platform::sim::SimDesktop& desktop = platform::sim::Install();
    desktop.moduleFileName = folder.Path() + "/pellago";
    desktop.windowsDirectory = folder.Path() + "/windows";
    return desktop;
  }();
  if (folder.Path().empty()) return 0;

  std::ofstream(folder.Path() + "/pellago.ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  sim.boxes.clear();
  auto* bar = new PellagoBar(nullptr, kAppName, 1, 0);
  bar->IniSave();
  delete bar;
  return 0;
}
