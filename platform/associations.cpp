// The program a document opens in: the [Extensions] section of win.ini in the Windows
// directory first, then the desktop's MIME default application.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/host/ascii_text.h"
#include "platform/host/desktop_entry.h"
#include "platform/host/dos_path.h"
#include "platform/host/ini_file.h"
#include "platform/locate.h"
#include "platform/win16.h"

namespace fs = std::filesystem;

namespace {

using platform::Lowered;
using platform::Trimmed;

constexpr HINSTANCE kFound = 33;
constexpr HINSTANCE kFileNotFound = 2;
// What is written to the result, terminator included; the callers give it 256 characters.
constexpr std::size_t kResultSize = 255;
constexpr int kQueryTimeoutMs = 10000;

// The text after the last "." of the file name, lower case; "" without one.
std::string ExtensionOf(std::string_view file) {
  std::size_t nameStart = file.find_last_of("\\/:");
  std::string_view name = nameStart == std::string_view::npos ? file : file.substr(nameStart + 1);
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : Lowered(name.substr(dot + 1));
}

// "notepad.exe ^.txt" names the program notepad.exe.
std::string WinIniProgram(const std::string& extension) {
  if (extension.empty()) return "";
  std::string winIni = platform::ToDosPath(platform::backend().WindowsDirectory()) + "\\win.ini";
  std::string command = platform::IniValue(winIni, "Extensions", extension);
  return command.substr(0, command.find(' '));
}

std::string QueryXdgMime(const std::vector<std::string>& argv) {
  platform::HostCommandResult answer = platform::RunHostCommand(argv, kQueryTimeoutMs);
  if (answer.exitStatus != 0) return "";
  return std::string(Trimmed(answer.output.substr(0, answer.output.find('\n'))));
}

std::vector<fs::path> DesktopFileDirectories() {
  std::vector<fs::path> directories;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && *dataHome) {
    directories.push_back(fs::path(dataHome) / "applications");
  } else if (home && *home) {
    directories.push_back(fs::path(home) / ".local/share/applications");
  }
  for (const std::string& entry :
       platform::SearchList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
    directories.push_back(fs::path(entry) / "applications");
  }
  return directories;
}

std::string DesktopEntryProgram(const std::string& desktopId) {
  if (desktopId.empty() || desktopId.find('/') != std::string::npos) return "";
  // An id "vendor-app.desktop" may also stand as vendor/app.desktop.
  std::string nested = desktopId;
  std::size_t dash = nested.find('-');
  if (dash != std::string::npos) nested[dash] = '/';
  for (const fs::path& directory : DesktopFileDirectories()) {
    for (const std::string& name : {desktopId, nested}) {
      std::error_code error;
      fs::path file = directory / name;
      if (!fs::is_regular_file(file, error)) continue;
      std::string program = platform::ExecProgramOf(file.string());
      if (!program.empty()) return program;
    }
  }
  return "";
}

std::string DesktopDefaultProgram(const std::string& hostFile) {
  std::string type = QueryXdgMime({"xdg-mime", "query", "filetype", hostFile});
  if (type.empty()) return "";
  return DesktopEntryProgram(QueryXdgMime({"xdg-mime", "query", "default", type}));
}

// The program as the logic is to run it: its DOS path (the logic quotes one holding a space), or
// the name itself when the path would not fit the caller's room.
std::string ProgramForLogic(const std::string& name) {
  std::string host = platform::FindProgram(name);
  if (host.empty()) return "";
  std::string dos = platform::ToDosPath(host);
  return dos.size() < kResultSize ? dos : name;
}

}  // namespace

HINSTANCE FindExecutable(const char* file, const char* directory, char* result) {
  if (!result) return kFileNotFound;
  result[0] = '\0';
  if (!file) return kFileNotFound;
  std::string hostFile = platform::FindDocument(file, directory ? directory : "");
  if (hostFile.empty()) return kFileNotFound;

  std::string program = ProgramForLogic(WinIniProgram(ExtensionOf(file)));
  if (program.empty()) program = ProgramForLogic(DesktopDefaultProgram(hostFile));
  if (program.empty() || program.size() >= kResultSize) return SE_ERR_NOASSOC;
  std::memcpy(result, program.c_str(), program.size() + 1);
  return kFound;
}
