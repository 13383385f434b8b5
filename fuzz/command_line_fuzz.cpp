// Runs each input through WinLaunch on a bar on the simulated desktop: the first line is the
// command (in the 256 characters every caller gives it), the second the working directory. The
// document test may turn the command into its program and the document; WinExec splits it into
// words and looks the program up. The desktop records the start and runs nothing; the current
// directory is the same afterwards.
#include <sys/stat.h>

#include "fuzz/fuzz_desktop.h"
#include "model/str.h"
#include "platform/host/dos_dir.h"

namespace {

// win.ini with its associations, a program it names and documents to open, made once. The
// documents are in the Windows directory, where the association lookup finds a bare name.
void MakeWindowsDirectory() {
  static bool made = false;
  if (made) return;
  made = true;
  const fuzz::ProgramFolder& folder = fuzz::Folder();
  folder.Write("windows/win.ini",
               "[windows]\r\nPrograms=com exe bat pif sh\r\n[Extensions]\r\n"
               "txt=notepad.exe ^.txt\r\nwri=write.exe ^.wri\r\n");
  folder.Write("windows/notepad.exe", "#!/bin/sh\n");
  ::chmod((folder.Path() + "/windows/notepad.exe").c_str(), 0755);
  folder.Write("windows/letter.txt", "x");
  folder.Write("windows/notes.wri", "x");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (fuzz::Folder().Path().empty()) return 0;
  MakeWindowsDirectory();
  fuzz::InputReader input(data, size);
  char command[256];
  copytext(command, input.Line().c_str(), sizeof command);
  std::string wdir = input.Line();

  platform::sim::SimDesktop& sim = fuzz::FreshDesktop();
  auto* bar = new PellagoBar(nullptr, kAppName, 1, 0);
  char before[512], after[512];
  if (!dos_getcwd(before, sizeof before)) std::abort();
  bar->WinLaunch(command, wdir.c_str());
  if (!dos_getcwd(after, sizeof after) || std::strcmp(before, after) != 0) std::abort();
  if (!fuzz::Terminated(command, sizeof command)) std::abort();
  fuzz::CheckStarts(sim);
  delete bar;
  return 0;
}
