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
  // Ends the bar as the loop's end does: the application deletes its main window.
  void StopBar();

  platform::sim::SimDesktop& sim;
  std::filesystem::path programDir;
  std::unique_ptr<Pellago> app;
  PellagoBar* bar = nullptr;
};
