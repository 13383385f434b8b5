// What the fuzz targets run on: a fresh simulated desktop for every input, with the program's
// folder (the settings file, windows/ with its win.ini) in memory when the host has a tmpfs.
// Nothing real is started: the simulated desktop records program starts and host commands and
// answers them itself; message boxes answer OK and prompts are cancelled unless scripted.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "model/launch_item.h"
#include "platform/sim/sim_desktop.h"
#include "resources/module.h"
#include "shell/pellago.h"

namespace fuzz {

class ProgramFolder {
 public:
  ProgramFolder() {
    std::string pattern =
        std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
        "/pellago-fuzz-XXXXXX";
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::create_directories(path_ + "/windows", ignored);
  }
  ~ProgramFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::string path_;
};

// The folder of this fuzz run; empty when none could be made.
inline const ProgramFolder& Folder() {
  static ProgramFolder folder;
  return folder;
}

// A new simulated desktop for one input, its program folder the run's.
inline platform::sim::SimDesktop& FreshDesktop() {
  platform::sim::SimDesktop& sim = platform::sim::Install();
  resources::Install();
  sim.moduleFileName = Folder().Path() + "/pellago";
  sim.windowsDirectory = Folder().Path() + "/windows";
  return sim;
}

// The bar as the application builds it, its window created and shown.
class RunningBar {
 public:
  RunningBar() : app_(kAppName, 1, 0, "", SW_SHOWNORMAL) {
    app_.InitMainWindow();
    bar_ = static_cast<PellagoBar*>(app_.MainWindow);
    app_.MakeWindow(bar_);
    bar_->Show(SW_SHOWNORMAL);
  }
  PellagoBar& operator*() const { return *bar_; }
  PellagoBar* operator->() const { return bar_; }

 private:
  Pellago app_;
  PellagoBar* bar_ = nullptr;
};

// Reads an input from the front: fixed-size numbers, then lines.
class InputReader {
 public:
  InputReader(const uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}
  uint16_t Word() {
    uint16_t value = 0;
    for (int i = 0; i < 2 && !rest_.empty(); ++i) {
      value = static_cast<uint16_t>(value << 8 | static_cast<unsigned char>(rest_.front()));
      rest_.remove_prefix(1);
    }
    return value;
  }
  bool Empty() const { return rest_.empty(); }
  // The text up to the next line feed (which is taken too), or all that is left.
  std::string Line() {
    std::size_t end = rest_.find('\n');
    std::string line(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return line;
  }

 private:
  std::string_view rest_;
};

// What must hold whatever the input: every text of the bar terminated inside its field, at
// most 20 lists, and every program start the desktop saw a found program split into words.
inline bool Terminated(const char* text, std::size_t size) {
  return strnlen(text, size) < size;
}

inline void CheckBar(PellagoBar& bar) {
  if (bar.numlists < 0 || bar.numlists > kMaxLaunchLists) std::abort();
  for (LList* list : bar.LaunchList) {
    for (void* item = list->First(); item; item = list->Next()) {
      if (!Terminated(ItemTitle(item), kItemTitleSize) ||
          !Terminated(ItemPath(item), kItemPathSize) ||
          !Terminated(ItemWDir(item), kItemWDirSize)) {
        std::abort();
      }
    }
  }
}

inline void CheckStarts(const platform::sim::SimDesktop& sim) {
  for (const platform::ProcessStart& start : sim.processes) {
    if (start.program.empty() || start.argv.empty() || start.argv.front() != start.program) {
      std::abort();
    }
  }
}

}  // namespace fuzz
