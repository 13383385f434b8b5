// A bar on the simulated desktop that saves its settings file over and over until it is killed,
// for the test that kills a save in the middle. Usage: saving_bar PROGRAM_DIR
//
// It first saves the two versions it goes on to alternate between and keeps a copy of each
// beside the settings file (first.ini, second.ini), then writes "saving" on stdout and saves
// them in turn for ever. The versions differ in the bar's place and in their number of lists,
// so a file cut short or mixed from both is neither.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "resources/module.h"
#include "shell/pellago.h"

namespace fs = std::filesystem;

namespace {

// 20 lists of 99 programs each: a save takes a while, so a kill lands inside one.
void WriteLongSettings(const fs::path& file) {
  std::ofstream ini(file, std::ios::binary);
  ini << "[Settings]\r\nX=20\r\n";
  for (int list = 0; list < 20; ++list) {
    ini << "[Launch Item " << list << "]\r\nTitle=Tools " << list << ";\r\n";
    for (int item = 1; item <= 99; ++item) {
      ini << "Tool " << item << "=c:\\opt\\tools\\tool" << item << ".exe -v;c:\\work\r\n";
    }
  }
}

void SaveVersion(PellagoBar& bar, int version) {
  bar.Attr.X = static_cast<int16_t>(version == 0 ? 100 : 200);
  bar.numlists = static_cast<int16_t>(version == 0 ? 20 : 10);
  bar.IsChanged = 1;
  bar.IniSave();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  fs::path dir = argv[1];
  platform::sim::SimDesktop& sim = platform::sim::Install();
  resources::Install();
  sim.moduleFileName = (dir / "pellago").string();
  sim.windowsDirectory = (dir / "windows").string();
  WriteLongSettings(dir / "pellago.ini");
  PellagoBar bar(nullptr, kAppName, 1, 0);
  if (bar.numlists != 20) return 1;

  const char* copies[] = {"first.ini", "second.ini"};
  for (int version : {0, 1}) {
    SaveVersion(bar, version);
    if (bar.IsChanged) return 1;
    fs::copy_file(dir / "pellago.ini", dir / copies[version], fs::copy_options::overwrite_existing);
  }
  std::puts("saving");
  std::fflush(stdout);
  for (int version = 0;; version = 1 - version) SaveVersion(bar, version);
}
