// Files, environment and programs on the host for the tests that start real processes.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Waits, polling, until path exists, at most timeoutMs; true when it does.
bool WaitForFile(const std::filesystem::path& path, int timeoutMs = 20000);
std::string ReadText(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);
// Writes an executable file (a script with its #! line).
void WriteProgram(const std::filesystem::path& path, const std::string& text);

// The probe's record of one start: key=value lines, every "arg" value in order.
struct ProbeRecord {
  std::map<std::string, std::string> values;
  std::vector<std::string> args;
};
ProbeRecord ReadProbeRecord(const std::filesystem::path& path);

// Sets (or with nullopt removes) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};
