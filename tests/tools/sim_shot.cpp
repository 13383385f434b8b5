// Paints a bar from a settings file on the simulated desktop and writes its pixels as a PNG
// image, for comparing with a screenshot of the bar on a real display. The texts the bar drew
// are printed one a line: text, tab, left top right bottom, tab, font weight.
//
//   sim_shot SETTINGS-FILE OUT.png [HH:MM:SS]
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "resources/module.h"
#include "shell/pellago.h"
#include "tests/unit/support/framebuffer_png.h"

namespace {

// Today at the given local clock time, or 0 when the text is not HH:MM:SS.
time_t TodayAt(const char* clock) {
  int hour = 0, minute = 0, second = 0;
  if (std::sscanf(clock, "%d:%d:%d", &hour, &minute, &second) != 3) return 0;
  time_t now = std::time(nullptr);
  std::tm when{};
  localtime_r(&now, &when);
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  when.tm_isdst = -1;
  return std::mktime(&when);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SETTINGS-FILE OUT.png [HH:MM:SS]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/pellago-shot-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  fs::path programDir = pattern;
  std::error_code error;
  fs::copy_file(argv[1], programDir / "pellago.ini", error);
  if (error) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    fs::remove_all(programDir, error);
    return 1;
  }
  fs::create_directories(programDir / "windows", error);

  platform::sim::SimDesktop& sim = platform::sim::Install();
  resources::Install();
  sim.moduleFileName = (programDir / "pellago").string();
  sim.windowsDirectory = (programDir / "windows").string();
  sim.SetTime(argc > 3 && TodayAt(argv[3]) ? TodayAt(argv[3]) : std::time(nullptr));

  bool written = false;
  {
    auto app = std::make_unique<Pellago>(kAppName, 1, 0, "", SW_SHOWNORMAL);
    app->InitMainWindow();
    app->MakeWindow(app->MainWindow);
    app->MainWindow->Show(SW_SHOWNORMAL);
    sim.RunPending();
    written = WriteFramebufferPng(sim, app->MainWindow->HWindow, argv[2]);
    for (const auto& text : sim.texts) {
      std::printf("%s\t%d %d %d %d\t%d\n", text.text.c_str(), text.rect.left, text.rect.top,
                  text.rect.right, text.rect.bottom, text.font ? text.font->weight : 0);
    }
  }
  fs::remove_all(programDir, error);
  if (!written) std::fprintf(stderr, "cannot write %s\n", argv[2]);
  return written ? 0 : 1;
}
