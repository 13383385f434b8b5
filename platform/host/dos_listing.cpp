/*
 * Resolves DOS names to full paths, matches them against wildcards and lists directories.
 * DosAbsolute and DosMatch work on text alone, while the other lookups turn the DOS path into a
 * host path first and then ask the file system. The three listings share one directory walk and
 * differ only in the test they hand to it. File system errors are not reported: they show up as a
 * false answer or a shorter list.
 */
#include "platform/host/dos_listing.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "platform/host/dos_path.h"

namespace platform {

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Calls keep only for names that do not start with a dot, and returns the accepted ones in the
// order the host lists them, unsorted. A failure during the walk ends it with the names gathered
// so far.
template <typename Keep>
std::vector<std::string> Entries(std::string_view dosDir, Keep keep) {
  std::vector<std::string> names;
  std::string host = ToHostPath(dosDir);
  std::error_code error;
  if (host.empty()) return names;
  std::filesystem::directory_iterator entry(host, error), end;
  for (; !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (!name.empty() && name.front() != '.' && keep(*entry, name)) names.push_back(name);
  }
  return names;
}

}  // namespace

// Collects the parts of cwd and then of name on one stack. With cwd "c:\home\ann", the name
// "..\x.exe" pushes home and ann, drops ann and adds x.exe, giving "c:\home\x.exe".
std::string DosAbsolute(std::string_view name, std::string_view cwd) {
  std::string_view drive = cwd.size() >= 2 && cwd[1] == ':' ? cwd.substr(0, 2) : "c:";
  std::string_view start = cwd.size() > 2 ? cwd.substr(2) : std::string_view();
  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (Lower(rest[0]) != Lower(drive[0])) start = {};  // another drive: from its root
    drive = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  // A leading backslash starts at the root, so the directory part of cwd is dropped.
  if (!rest.empty() && rest.front() == '\\') start = {};

  std::vector<std::string> parts;
  auto add = [&parts](std::string_view path) {
    std::size_t begin = 0;
    while (begin <= path.size()) {
      std::size_t end = path.find('\\', begin);
      if (end == std::string_view::npos) end = path.size();
      std::string_view part = path.substr(begin, end - begin);
      if (part == "..") {
        // At the root there is nothing to drop, and ".." has no effect.
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      begin = end + 1;
    }
  };
  add(start);
  add(rest);
  std::string full(drive);
  for (const std::string& part : parts) full += "\\" + part;
  // Without any parts the loop adds no backslash, and a bare "c:" would not name the root.
  if (parts.empty()) full += "\\";
  return full;
}

bool DosMatch(std::string_view name, std::string_view pattern) {
  // For a name without a dot the ending is cut off, so "readme" against "*.*" is matched against
  // "*".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    return DosMatch(name, pattern.substr(0, pattern.size() - 2));
  }
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes behind it. For
      // "aab" against "*ab", the star first takes nothing, fails at the second a, then takes one a
      // and succeeds.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool IsDosFile(std::string_view dosPath) {
  std::string host = ToHostPath(dosPath);
  std::error_code error;
  return !host.empty() && std::filesystem::is_regular_file(host, error);
}

bool IsDosDirectory(std::string_view dosPath) {
  std::string host = ToHostPath(dosPath);
  std::error_code error;
  return !host.empty() && std::filesystem::is_directory(host, error);
}

std::vector<std::string> DosFiles(std::string_view dosDir, std::string_view pattern) {
  return Entries(dosDir,
                 [pattern](const std::filesystem::directory_entry& entry, const std::string& name) {
                   std::error_code error;
                   return entry.is_regular_file(error) && DosMatch(name, pattern);
                 });
}

std::vector<std::string> DosPrograms(std::string_view dosDir, std::string_view pattern) {
  return Entries(dosDir,
                 [pattern](const std::filesystem::directory_entry& entry, const std::string& name) {
                   std::error_code error;
                   // This test comes first because directories usually carry execute permission as
                   // well.
                   if (!entry.is_regular_file(error)) return false;
                   return DosMatch(name, pattern) || ::access(entry.path().c_str(), X_OK) == 0;
                 });
}

std::vector<std::string> DosDirectories(std::string_view dosDir) {
  return Entries(dosDir, [](const std::filesystem::directory_entry& entry, const std::string&) {
    std::error_code error;
    return entry.is_directory(error);
  });
}

}  // namespace platform
