// Reading and writing a full settings file (20 lists of 99 programs), each beside a peer that
// moves the same bytes with the standard library and the system calls alone (the writer as
// safely as a save: synced and renamed into place), so the ratio shows what the format's rules
// cost over the I/O itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "resources/module.h"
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
    resources::Install();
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

// The same bytes put in place the way a save does: a new file, written, synced and renamed
// over the old one, and the directory synced.
void WriteFilePeer(benchmark::State& state) {
  Fixture f;
  std::string text = FullFile();
  std::string fresh = (f.dir / "peer.new").string(), target = (f.dir / "peer.ini").string();
  for (auto _ : state) {
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size()) &&
                   ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written || ::rename(fresh.c_str(), target.c_str()) != 0) state.SkipWithError("write");
    int directory = ::open(f.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
      ::fsync(directory);
      ::close(directory);
    }
  }
}

BENCHMARK(IniLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLinesPeer)->Unit(benchmark::kMicrosecond);
BENCHMARK(IniSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteFilePeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
