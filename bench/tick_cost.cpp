// Instructions of one timer tick, counted by callgrind: ticks on which the clock text stays the
// same (delivered as a message, and the handler alone), ticks on which it changes and the clock
// section is redrawn, and beside them the peer a quiet tick is measured against, one comparison
// of two clock texts. Run under
// `valgrind --tool=callgrind --instr-atstart=no`; bench/run.sh does that and prints the ratios.
#include <stdlib.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/sim/sim_desktop.h"
#include "resources/module.h"
#include "shell/pellago.h"

namespace {

constexpr int kTicks = 1000;
constexpr time_t kNoon = 1'700'000'000;

__attribute__((noinline)) int CompareTexts(const char* a, const char* b) {
  asm volatile("" : : "r"(a), "r"(b) : "memory");  // keeps each call a real comparison
  return std::strcmp(a, b);
}

}  // namespace

int main() {
  platform::sim::SimDesktop& sim = platform::sim::Install();
  resources::Install();
  char pattern[] = "/tmp/pellago-tick-XXXXXX";
  std::filesystem::path dir = mkdtemp(pattern);
  sim.moduleFileName = (dir / "pellago").string();
  sim.windowsDirectory = (dir / "windows").string();
  sim.SetTime(kNoon);

  Pellago app(kAppName, 1, 0, "", SW_SHOWNORMAL);
  app.InitMainWindow();
  auto* bar = static_cast<PellagoBar*>(app.MainWindow);
  app.MakeWindow(bar);
  bar->Show(SW_SHOWNORMAL);
  sim.RunPending();
  HWND hwnd = bar->HWindow;
  SendMessage(hwnd, WM_TIMER, kTimerId, 0);  // the first tick draws the clock

  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  for (int i = 0; i < kTicks; ++i) SendMessage(hwnd, WM_TIMER, kTimerId, 0);
  CALLGRIND_DUMP_STATS_AT("unchanged");
  TMessage tick{hwnd, WM_TIMER, kTimerId, 0, 0};
  for (int i = 0; i < kTicks; ++i) bar->WMTimer(tick);
  CALLGRIND_DUMP_STATS_AT("handler");
  for (int i = 1; i <= kTicks; ++i) {
    sim.SetTime(kNoon + i);
    SendMessage(hwnd, WM_TIMER, kTimerId, 0);
  }
  CALLGRIND_DUMP_STATS_AT("changed");
  int differences = 0;
  for (int i = 0; i < kTicks; ++i) differences += CompareTexts(bar->Time, bar->OldTime) != 0;
  CALLGRIND_DUMP_STATS_AT("compare");
  for (int i = 0; i < kTicks; ++i) {
    time_t now = CalendarTime();
    asm volatile("" : : "r"(now) : "memory");
    differences += CompareTexts(bar->Time, bar->OldTime) != 0;
  }
  CALLGRIND_DUMP_STATS_AT("clock-and-compare");
  CALLGRIND_STOP_INSTRUMENTATION;

  std::printf("ticks %d, differences seen by the peer %d\n", kTicks, differences);
  std::filesystem::remove_all(dir);
  return 0;
}
