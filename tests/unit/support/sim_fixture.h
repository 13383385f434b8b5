// A fresh simulated desktop per test, with the program's directory in a temporary folder so the
// settings file a test writes or reads is its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "shell/pellago.h"

class SimTest : public ::testing::Test {
 protected:
  SimTest();
  ~SimTest() override;

  // Writes text as the settings file beside the program, with LF line ends as typed.
  void WriteIni(const std::string& text);
  std::string ReadIni() const;
  bool IniExists() const;
  std::filesystem::path IniPath() const { return programDir / "pellago.ini"; }

  // A bar built as the application builds it, with its window created and shown.
  PellagoBar& StartBar();
  // The same with a bar of the test's own class (one that records or stands in for calls).
  template <typename Bar>
  Bar& StartBarOf() {
    app = std::make_unique<Pellago>(kAppName, 1, sim.anotherInstance ? 1 : 0, "", SW_SHOWNORMAL);
    auto* made = new Bar(nullptr, kAppName, 1, app->hPrevInstance);
    app->MainWindow = made;
    bar = made;
    app->MakeWindow(made);
    made->Show(SW_SHOWNORMAL);
    sim.RunPending();
    return *made;
  }
  // Ends the bar as the loop's end does: the application deletes its main window.
  void StopBar();

  platform::sim::SimDesktop& sim;
  std::filesystem::path programDir;
  std::unique_ptr<Pellago> app;
  PellagoBar* bar = nullptr;
};
