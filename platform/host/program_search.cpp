/*
 * Turns a DOS path or bare name into a host path by trying candidates in a fixed order and
 * returning the first that passes a test. The two directory searches share one routine and differ
 * only in the test handed to it as a function pointer: a runnable regular file, or anything that
 * exists. Document lookup takes its own route, with neither suffixes nor PATH. Finding nothing
 * gives an empty string.
 */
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
  // The error_code overload does not throw on a file system error; the path then counts as not
  // runnable.
  return !hostPath.empty() && fs::is_regular_file(hostPath, error) &&
         ::access(hostPath.c_str(), X_OK) == 0;
}

bool Exists(const std::string& hostPath) {
  std::error_code error;
  return !hostPath.empty() && fs::exists(hostPath, error);
}

using FileTest = bool (*)(const std::string& hostPath);

bool HasDirectoryPart(std::string_view name) {
  // The colon counts too, so "C:EDIT" is taken as a path and never looked up in the directories or
  // along PATH.
  return name.find_first_of("\\/:") != std::string_view::npos;
}

// A DOS path with each suffix appended in turn, through the DOS view so that the case of the
// name does not matter.
std::string FirstFound(const std::string& dosPath, FileTest test) {
  for (std::string_view suffix : kProgramSuffixes) {
    std::string host = ToHostPath(dosPath + std::string(suffix));
    // The test runs on the path as ToHostPath gives it; only the match is made absolute and freed
    // of "." and ".." parts.
    if (test(host)) return fs::absolute(host).lexically_normal().string();
  }
  return "";
}

std::string FoundOnPath(std::string_view name, FileTest test) {
  if (name.empty() || HasDirectoryPart(name)) return "";
  for (const std::string& entry : SearchList("PATH", "/usr/local/bin:/usr/bin:/bin")) {
    // No suffix is added and no DOS mapping is done here, so the name must match the host file
    // exactly. A relative PATH entry gives a relative result.
    std::string candidate = (fs::path(entry) / name).string();
    if (test(candidate)) return candidate;
  }
  return "";
}

std::string FoundIn(std::string_view name, const std::vector<std::string>& directories,
                    FileTest test) {
  if (name.empty()) return "";
  if (HasDirectoryPart(name)) return FirstFound(std::string(name), test);
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    std::string found = FirstFound(ToDosPath(directory) + "\\" + std::string(name), test);
    if (!found.empty()) return found;
  }
  return FoundOnPath(name, test);
}

}  // namespace

std::vector<std::string> SearchList(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  std::string_view rest = value && *value ? value : fallback;
  std::vector<std::string> entries;
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    // An empty entry is dropped: "/bin::/usr/bin" gives two entries, not three.
    if (colon != 0) entries.emplace_back(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return entries;
}

std::string FindOnPath(std::string_view name) {
  return FoundOnPath(name, IsRunnable);
}

std::string FindProgramIn(std::string_view name, const std::vector<std::string>& directories) {
  return FoundIn(name, directories, IsRunnable);
}

std::string FindNamedFileIn(std::string_view name, const std::vector<std::string>& directories) {
  return FoundIn(name, directories, Exists);
}

std::string FindDocument(std::string_view file, std::string_view directory) {
  if (file.empty()) return "";
  std::error_code error;
  auto existing = [&error](const std::string& host) {
    return !host.empty() && fs::exists(host, error) ? fs::absolute(host).lexically_normal().string()
                                                    : std::string();
  };
  // A colon in second place marks a drive, so "C:\README.TXT" is not looked for in directory.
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
