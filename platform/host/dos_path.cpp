/*
 * Converts between DOS paths and host paths, with drive C: standing for the host's root. Going to
 * the host, each name is used as written if it exists and otherwise looked up without regard to
 * case, so DOS spellings reach files on a case-sensitive system. Text typed by the user may hold
 * host paths or "~", which are turned into DOS form before use.
 */
#include "platform/host/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/host/install_layout.h"

namespace platform {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool Exists(const std::string& hostPath) {
  struct stat info;
  // With lstat a link counts as existing even when its target does not.
  return ::lstat(hostPath.c_str(), &info) == 0;
}

// The entry of directory that is name in another case; the first in byte order when several
// are, so the answer does not depend on the order the host lists them in.
std::optional<std::string> FindInOtherCase(const std::string& directory, std::string_view name) {
  // An empty directory means the path so far is relative, so the current directory is searched.
  DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!listing) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view candidate = entry->d_name;
    if (SameLetters(candidate, name) && (!found || candidate < *found)) {
      found = std::string(candidate);
    }
  }
  ::closedir(listing);
  return found;
}

}  // namespace

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string ToDosPath(std::string_view hostPath) {
  std::string dos;
  if (!hostPath.empty() && hostPath.front() == '/') dos = "c:";
  for (char c : hostPath) dos += c == '/' ? '\\' : c;
  if (dos == "c:") dos = "c:\\";
  return dos;
}

std::string ToHostPath(std::string_view dosPath) {
  std::string_view rest = dosPath;
  bool hasDrive = rest.size() >= 2 && rest[1] == ':';
  if (hasDrive) {
    // No other drive exists, and callers take the empty string as failure.
    if (std::tolower(static_cast<unsigned char>(rest[0])) != 'c') return "";
    rest.remove_prefix(2);
  }
  if (rest.empty()) return hasDrive ? "/" : "";

  // Without a leading separator the path stays relative even after a drive, so "c:notes" gives
  // "notes".
  std::string host = IsSeparator(rest.front()) ? "/" : "";
  // Below a directory that does not exist nothing can, so the lookup stops there.
  bool lookUp = true;
  std::size_t at = 0;
  while (at < rest.size()) {
    if (IsSeparator(rest[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view name = rest.substr(at, end - at);
    if (!host.empty() && host.back() != '/') host += '/';
    std::string written = host + std::string(name);
    if (lookUp && name != "." && name != ".." && !Exists(written)) {
      std::optional<std::string> other = FindInOtherCase(host, name);
      if (other) {
        // If only "/home" exists, "c:\HOME\New" becomes "/home/New": the first name takes the
        // host's spelling, the missing one keeps its own.
        written = host + *other;
      } else {
        lookUp = false;
      }
    }
    host = std::move(written);
    at = end;
  }
  if (IsSeparator(rest.back()) && host.back() != '/') host += '/';
  return FileStandingFor(host);
}

std::string DosPathFromTyped(std::string_view typed) {
  if (typed.starts_with('/')) return ToDosPath(typed);
  if (typed == "~" || typed.starts_with("~/")) {
    // An unset or relative HOME leaves the text as typed.
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return ToDosPath(std::string(home) + std::string(typed.substr(1)));
  }
  return std::string(typed);
}

// Only the program is converted, not its arguments: "/bin/vi /tmp/a" becomes "c:\bin\vi /tmp/a". A
// quoted program runs to its closing quote, and both quote marks are kept.
std::string DosCommandFromTyped(std::string_view typed) {
  bool quoted = typed.starts_with('"');
  std::size_t begin = quoted ? 1 : 0;
  std::size_t end = typed.find_first_of(quoted ? "\"" : " \t", begin);
  if (end == std::string_view::npos) end = typed.size();
  return std::string(typed.substr(0, begin)) + DosPathFromTyped(typed.substr(begin, end - begin)) +
         std::string(typed.substr(end));
}

}  // namespace platform
