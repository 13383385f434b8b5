// A simulated desktop for the dialog tests: a bar of the test's own class (so a test can watch
// or stand in for some of its operations), and the process's current directory put back after
// each test, as file dialogs and the bar's commands move it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/unit/support/sim_fixture.h"

class DialogTest : public SimTest {
 protected:
  DialogTest() : startDir_(std::filesystem::current_path()) {}
  ~DialogTest() override {
    StopBar();
    std::error_code ignored;
    std::filesystem::current_path(startDir_, ignored);
  }

  // An empty file at path (below the test's program directory), with its directories.
  std::filesystem::path MakeFile(const std::filesystem::path& relative) {
    std::filesystem::path path = programDir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "";
    return path;
  }

  std::filesystem::path WindowsDir() const { return programDir / "windows"; }

 private:
  std::filesystem::path startDir_;
};
