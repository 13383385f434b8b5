// Drops files on a running bar on the simulated desktop: the input gives the drop point, the
// bar's state (minimized or not, few lists or nearly all 20) and the name typed for a new list,
// then one file name per line. Viewing and printing go through WinLaunch and the print verb;
// the desktop records what they start and runs nothing.
#include "fuzz/fuzz_desktop.h"

namespace {

std::string Lists(int count) {
  std::string ini = "[Settings]\r\nX=20\r\n";
  for (int list = 0; list < count; ++list) {
    ini += "[Launch Item " + std::to_string(list) + "]\r\nTitle=L" + std::to_string(list) +
           ";\r\nEdit=c:\\usr\\bin\\edit;c:\\tmp\r\n";
  }
  return ini + "[Launch Group 19]\r\nTitle=Office\r\nGROUP=Main\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (fuzz::Folder().Path().empty()) return 0;
  fuzz::InputReader input(data, size);
  POINT point{static_cast<int16_t>(input.Word()), static_cast<int16_t>(input.Word())};
  uint16_t flags = input.Word();
  std::string listName = input.Line();
  std::vector<std::string> files;
  while (!input.Empty() && files.size() < 64) files.push_back(input.Line());

  platform::sim::SimDesktop& sim = fuzz::FreshDesktop();
  fuzz::Folder().Write("pellago.ini", Lists(flags & 1 ? 18 : 2));
  if (flags & 2) sim.TypeInput(listName);
  fuzz::RunningBar bar;
  bar->IsMinimized = flags & 4 ? 1 : 0;
  bar->NumVScreens = static_cast<int16_t>(2 + (flags >> 8) % 8);
  bar->SetDim();
  sim.DropFiles(bar->HWindow, files, point);
  fuzz::CheckBar(*bar);
  fuzz::CheckStarts(sim);
  return 0;
}
