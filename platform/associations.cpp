// The program a document opens in: the [Extensions] section of win.ini in the Windows
// directory first, then the desktop's MIME default application.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/host/ascii_text.h"
#include "platform/host/dos_path.h"
#include "platform/host/ini_file.h"
#include "platform/locate.h"
#include "platform/win16.h"

namespace {

using platform::Lowered;

constexpr HINSTANCE kFound = 33;
constexpr HINSTANCE kFileNotFound = 2;
constexpr HINSTANCE kNoAssociation = 31;
// What is written to the result, terminator included; the callers give it 256 characters.
constexpr std::size_t kResultSize = 255;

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
  if (program.empty()) {
    program = ProgramForLogic(platform::backend().DefaultApplication(hostFile));
  }
  if (program.empty() || program.size() >= kResultSize) return kNoAssociation;
  std::memcpy(result, program.c_str(), program.size() + 1);
  return kFound;
}
