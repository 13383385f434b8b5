// A bar on the simulated desktop reading and saving a settings file of the test's own.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/text_file_host_calls.h"
#include "tests/unit/support/sim_fixture.h"

// A settings file kept in tests/data.
inline std::string Fixture(const char* name) {
  std::ifstream in(std::string(PELLAGO_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline std::vector<std::string> BoxTexts(const platform::sim::SimDesktop& sim) {
  std::vector<std::string> texts;
  for (const auto& box : sim.boxes) texts.push_back(box.text);
  return texts;
}

class SettingsFile : public SimTest {
 protected:
  ~SettingsFile() override { platform::textFileHostCalls() = calls; }

  // A fresh bar reading text as its settings file.
  PellagoBar& Load(const std::string& text) {
    StopBar();
    WriteIni(text);
    sim.boxes.clear();
    return StartBar();
  }
  // The file saved, read back by a new bar.
  PellagoBar& SaveAndReload() {
    bar->IniSave();
    StopBar();
    sim.boxes.clear();
    return StartBar();
  }
  std::vector<std::string> FilesInProgramDir() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(programDir)) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename());
    }
    return names;
  }

  platform::TextFileHostCalls calls = platform::textFileHostCalls();
};
