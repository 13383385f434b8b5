// Reading and writing a full settings file (20 lists of 99 programs), each beside a peer that
// moves the same bytes with the standard library alone, so the ratio shows what the format's
// rules cost over the I/O itself.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "shell/pellago.h"

namespace {

std::string FullFile() {
  std::ostringstream ini;
  ini << "[Settings]\r\nX=20\r\nY=1\r\nAlwaysOnTop=1\r\nMinimized=0\r\nNumVScreens=3\r\n"
         "HideControlWhenMin=0\r\nHideTimeWhenMin=0\r\nHideVScreenWhenMin=0\r\n"
         "HideViewerWhenMin=1\r\nHidePrinterWhenMin=1\r\nHideLaunchWhenMin=1\r\nSound=0\r\n"
         "StartUpSound=\r\nAlarmSound=\r\nAlarmTime=\r\nFont=Helv\r\nFontSize=12\r\n"
         "Viewer=write.exe\r\n";
  for (int list = 0; list < 20; ++list) {
    ini << "[Launch Item " << list << "]\r\nTitle=List " << list << ";\r\n";
    for (int program = 1; program <= 99; ++program) {
      ini << "Program " << program << "=c:\\usr\\local\\bin\\program" << program
          << ".exe --option;c:\\home\\user\\work\\list" << list << "\r\n";
    }
  }
  return ini.str();
}

// One bar on a simulated desktop whose program folder holds the full file.
struct Fixture {
  Fixture() : sim(platform::sim::Install()) {
    char pattern[] = "/tmp/pellago-bench-XXXXXX";
    dir = mkdtemp(pattern);
    sim.moduleFileName = (dir / "pellago").string();
    sim.windowsDirectory = (dir / "windows").string();
    std::ofstream(dir / "pellago.ini", std::ios::binary) << FullFile();
    bar = std::make_unique<PellagoBar>(nullptr, kAppName, 1, 0);
  }
  ~Fixture() {
    bar->IsChanged = 0;
    bar.reset();
    std::filesystem::remove_all(dir);
  }
  void EmptyLists() {
    for (LList* list : bar->LaunchList) list->DeleteAll();
  }

  platform::sim::SimDesktop& sim;
  std::filesystem::path dir;
  std::unique_ptr<PellagoBar> bar;
};

void IniLoad(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.EmptyLists();
    f.bar->IniLoad();
  }
  state.counters["lists"] = f.bar->numlists;
}

void ReadLinesPeer(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    std::ifstream in(f.dir / "pellago.ini", std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
}

void IniSave(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.bar->IniSave();
}

void WriteFilePeer(benchmark::State& state) {
  Fixture f;
  std::string text = FullFile();
  for (auto _ : state) {
    std::ofstream out(f.dir / "peer.ini", std::ios::binary | std::ios::trunc);
    out << text;
  }
}

BENCHMARK(IniLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLinesPeer)->Unit(benchmark::kMicrosecond);
BENCHMARK(IniSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteFilePeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
