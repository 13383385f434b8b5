/*
 * Each test gets its own temporary program directory, and the simulated desktop is pointed at it
 * before a bar starts.
 */
#include "tests/unit/support/sim_fixture.h"
#include "resources/module.h"

#include <fstream>
#include <sstream>

SimTest::SimTest() : sim(platform::sim::Install()) {
  resources::Install();
  // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
  char pattern[] = "/tmp/pellago-test-XXXXXX";
  programDir = mkdtemp(pattern);
  sim.moduleFileName = (programDir / "pellago").string();
  sim.windowsDirectory = (programDir / "windows").string();
  std::filesystem::create_directories(programDir / "windows");
}

SimTest::~SimTest() {
  // The bar goes first, because ending it can still save settings into the directory removed
  // below.
  StopBar();
  std::error_code ignored;
  std::filesystem::remove_all(programDir, ignored);
}

void SimTest::WriteIni(const std::string& text) {
  std::ofstream(IniPath(), std::ios::binary) << text;
}

std::string SimTest::ReadIni() const {
  std::ifstream in(IniPath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool SimTest::IniExists() const {
  return std::filesystem::exists(IniPath());
}

PellagoBar& SimTest::StartBar() {
  return StartBarOf<PellagoBar>();
}

void SimTest::StopBar() {
  app.reset();
  bar = nullptr;
}
