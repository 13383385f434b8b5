// Feeds each input as a desktop entry file, as one dropped on the bar would be read. An entry
// that is taken must name a command whose words are apart by single spaces, as a command line
// is split when it runs.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_desktop.h"
#include "platform/host/desktop_entry.h"
#include "platform/host/dos_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (fuzz::Folder().Path().empty()) return 0;
  fuzz::Folder().Write("entry.desktop",
                       std::string_view(reinterpret_cast<const char*>(data), size));
  platform::DesktopLaunch launch;
  std::string dosPath = platform::ToDosPath(fuzz::Folder().Path() + "/entry.desktop");
  if (platform::ReadDesktopLaunch(dosPath, launch) != platform::DesktopEntryFault::None) return 0;
  const std::string& command = launch.command;
  if (command.empty() || command.front() == ' ' || command.back() == ' ') std::abort();
  if (command.find("  ") != std::string::npos || command.find('\t') != std::string::npos) {
    std::abort();
  }
  return 0;
}
