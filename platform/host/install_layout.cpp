/*
 * Decides whether the program runs from an installed tree or from its own folder, and redirects
 * the settings file and win.ini accordingly. FindInstallLayout works the layout out from the
 * program's path and the user's folders; ProgramLayout does so on first use and keeps the result
 * for the whole process. The three functions at the end consult it: one swaps a path for the
 * user's own file, one falls back to the default settings for reading, and one creates the
 * settings folder before writing.
 */
#include "platform/host/install_layout.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/host/dos_path.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr char kProgramName[] = "pellago";
constexpr char kSettingsName[] = "pellago.ini";
constexpr char kWinIniName[] = "win.ini";

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  // With an error code given, a missing or unreadable path counts as no directory instead of
  // throwing.
  return fs::is_directory(path, error);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

// A relative folder is passed over, so the result does not depend on the current directory. With
// neither folder absolute it is "".
std::string ConfigFolder(const UserFolders& user) {
  if (IsAbsolute(user.configHome)) return (fs::path(user.configHome) / kProgramName).string();
  if (IsAbsolute(user.home)) return (fs::path(user.home) / ".config" / kProgramName).string();
  return "";
}

std::string OwnFile() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::string HomeFromPasswordDatabase() {
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir) {
    return "";
  }
  // pw_dir points into buffer; the return copies it into a string before the buffer goes.
  return found->pw_dir;
}

InstallLayout FoundOnce() {
  InstallLayout layout = FindInstallLayout(OwnFile(), CurrentUserFolders());
  // ProgramLayout keeps the result, so this is printed once and not at each access.
  if (layout.installed && layout.settingsFile.empty()) {
    std::fprintf(stderr,
                 "pellago: no home folder is known (HOME is unset or not an absolute path): the "
                 "settings are neither read nor saved\n");
  }
  return layout;
}

std::optional<InstallLayout>& chosen() {
  static std::optional<InstallLayout> layout;
  return layout;
}

// The folders from a missing one down to folder, each made private to the user.
bool MakeFolders(const fs::path& folder) {
  // The recursion climbs until it meets a folder that exists, then creates downwards from there.
  if (folder.empty() || IsDirectory(folder)) return true;
  if (!MakeFolders(folder.parent_path())) return false;
  // EEXIST means that the folder appeared since the check above, which serves as well.
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

InstallLayout FindInstallLayout(const std::string& programFile, const UserFolders& user) {
  InstallLayout layout;
  fs::path program = fs::path(programFile).lexically_normal();
  fs::path programFolder = program.parent_path();
  layout.moduleFile = program.string();
  layout.windowsDirectory = (programFolder / "windows").string();
  fs::path data = (programFolder / ".." / "share" / kProgramName).lexically_normal();
  // For "/usr/bin/pellago" the data folder is "/usr/share/pellago". A "windows" folder beside the
  // program takes precedence over it and means not installed.
  if (programFile.empty() || IsDirectory(programFolder / "windows") || !IsDirectory(data)) {
    return layout;
  }
  layout.installed = true;
  // The module is shown as lying in the data folder, so that names built from its folder lead to
  // the files there.
  layout.moduleFile = (data / program.filename()).string();
  layout.windowsDirectory = (data / "windows").string();
  layout.defaultSettingsFile = (data / kSettingsName).string();
  std::string config = ConfigFolder(user);
  if (!config.empty()) {
    layout.settingsFile = (fs::path(config) / kSettingsName).string();
    layout.userWinIni = (fs::path(config) / kWinIniName).string();
  }
  return layout;
}

UserFolders CurrentUserFolders() {
  UserFolders user;
  if (const char* config = std::getenv("XDG_CONFIG_HOME")) user.configHome = config;
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset.
  user.home = home && *home ? home : HomeFromPasswordDatabase();
  return user;
}

const InstallLayout& ProgramLayout() {
  if (!chosen()) chosen() = FoundOnce();
  return *chosen();
}

// Replaces the value inside the same object, so a reference obtained earlier from ProgramLayout
// shows the new layout. Called before the first use, it spares the search.
void UseProgramLayout(const InstallLayout& layout) {
  chosen() = layout;
}

std::string FileStandingFor(const std::string& hostPath) {
  const InstallLayout& layout = ProgramLayout();
  if (!layout.installed) return hostPath;
  // Names in the DOS view are found in any case, so the files that stand for others are too.
  fs::path seen = fs::path(hostPath).lexically_normal();
  if (SameLetters(seen.string(),
                  (fs::path(layout.moduleFile).parent_path() / kSettingsName).string())) {
    // Empty when no home is known; an empty path opens nothing, neither for reading nor for
    // writing.
    return layout.settingsFile;
  }
  // The user's win.ini takes over only once it exists; until then the shared one is read.
  if (!layout.userWinIni.empty() && IsRegularFile(layout.userWinIni) &&
      SameLetters(seen.string(), (fs::path(layout.windowsDirectory) / kWinIniName).string())) {
    return layout.userWinIni;
  }
  return hostPath;
}

std::string FileToReadFor(const std::string& hostPath) {
  const InstallLayout& layout = ProgramLayout();
  if (!layout.installed || layout.settingsFile.empty() || hostPath != layout.settingsFile) {
    return hostPath;
  }
  // Any entry of the name (even one that cannot be read) is the user's own: only a missing one
  // lets the defaults in.
  struct stat info;
  if (::lstat(hostPath.c_str(), &info) == 0 || errno != ENOENT) return hostPath;
  return layout.defaultSettingsFile;
}

void PrepareFolderFor(const std::string& hostPath) {
  const InstallLayout& layout = ProgramLayout();
  // Folders are created for the settings file alone. The result is not checked, since a missing
  // folder shows when the writer tries to create its file there.
  if (!layout.installed || layout.settingsFile.empty() || hostPath != layout.settingsFile) return;
  MakeFolders(fs::path(layout.settingsFile).parent_path());
}

}  // namespace platform
