/*
 * Helpers for tests that share files and environment variables with real processes. WriteProgram
 * builds on WriteText, which creates the parent directories first, and ReadProbeRecord parses what
 * ReadText returns. A file that cannot be opened reads as an empty string, and so gives an empty
 * record; WaitForFile lets a test wait for it first.
 */
#include "tests/unit/support/host_files.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

// The file is looked for before the clock, so one that already exists gives true even with a
// timeout of 0.
bool WaitForFile(const std::filesystem::path& path, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void WriteProgram(const std::filesystem::path& path, const std::string& text) {
  WriteText(path, text);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

ProbeRecord ReadProbeRecord(const std::filesystem::path& path) {
  ProbeRecord record;
  std::istringstream lines(ReadText(path));
  std::string line;
  while (std::getline(lines, line)) {
    // Only the first equals sign splits the line: "arg=a=b" adds "a=b" to args. A repeated key
    // other than arg keeps its last value.
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    if (key == "arg") {
      record.args.push_back(value);
    } else {
      record.values[key] = value;
    }
  }
  return record;
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  // Copied before the change below, since setenv may invalidate getenv's pointer. An unset
  // variable leaves old_ empty, so the destructor removes it again instead of setting it to "".
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}
