#include "platform/host/program_search.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/host/dos_path.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::array<std::string_view, 4> kProgramSuffixes = {"", ".exe", ".com", ".bat"};

bool IsRunnable(const std::string& hostPath) {
  std::error_code error;
  return !hostPath.empty() && fs::is_regular_file(hostPath, error) &&
         ::access(hostPath.c_str(), X_OK) == 0;
}

bool HasDirectoryPart(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

// A DOS path with each suffix appended in turn, through the DOS view so that the case of the
// name does not matter.
std::string FirstRunnable(const std::string& dosPath) {
  for (std::string_view suffix : kProgramSuffixes) {
    std::string host = ToHostPath(dosPath + std::string(suffix));
    if (IsRunnable(host)) return fs::absolute(host).lexically_normal().string();
  }
  return "";
}

}  // namespace

std::vector<std::string> SearchList(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  std::string_view rest = value && *value ? value : fallback;
  std::vector<std::string> entries;
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    if (colon != 0) entries.emplace_back(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return entries;
}

std::string FindOnPath(std::string_view name) {
  if (name.empty() || HasDirectoryPart(name)) return "";
  for (const std::string& entry : SearchList("PATH", "/usr/local/bin:/usr/bin:/bin")) {
    std::string candidate = (fs::path(entry) / name).string();
    if (IsRunnable(candidate)) return candidate;
  }
  return "";
}

std::string FindProgramIn(std::string_view name, const std::vector<std::string>& directories) {
  if (name.empty()) return "";
  if (HasDirectoryPart(name)) return FirstRunnable(std::string(name));
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    std::string found = FirstRunnable(ToDosPath(directory) + "\\" + std::string(name));
    if (!found.empty()) return found;
  }
  return FindOnPath(name);
}

std::string FindDocument(std::string_view file, std::string_view directory) {
  if (file.empty()) return "";
  std::error_code error;
  auto existing = [&error](const std::string& host) {
    return !host.empty() && fs::exists(host, error) ? fs::absolute(host).lexically_normal().string()
                                                    : std::string();
  };
  bool absolute = file.size() >= 2 && file[1] == ':';
  if (absolute || file.front() == '\\' || file.front() == '/') {
    return existing(ToHostPath(file));
  }
  if (!directory.empty()) {
    std::string inDirectory = std::string(directory);
    if (inDirectory.back() != '\\') inDirectory += '\\';
    std::string found = existing(ToHostPath(inDirectory + std::string(file)));
    if (!found.empty()) return found;
  }
  return existing(ToHostPath(file));
}

}  // namespace platform
