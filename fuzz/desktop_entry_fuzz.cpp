// Feeds each input as a desktop entry file, as one dropped on the bar would be read. An entry
// that is taken must name a command line that splits into the words it was made of.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_desktop.h"
#include "platform/host/command_line.h"
#include "platform/host/desktop_entry.h"
#include "platform/host/dos_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (fuzz::Folder().Path().empty()) return 0;
  fuzz::Folder().Write("entry.desktop",
                       std::string_view(reinterpret_cast<const char*>(data), size));
  platform::DesktopLaunch launch;
  std::string dosPath = platform::ToDosPath(fuzz::Folder().Path() + "/entry.desktop");
  if (platform::ReadDesktopLaunch(dosPath, launch) != platform::DesktopEntryFault::None) return 0;
  // The command line splits back into words that, quoted again, give the same line.
  std::vector<std::string> words = platform::SplitCommandLine(launch.command);
  if (words.empty()) std::abort();
  std::string again;
  for (const std::string& word : words)
    again += (again.empty() ? "" : " ") + platform::QuoteWord(word);
  if (again != launch.command) std::abort();
  return 0;
}
