// The program a document opens in: the [Extensions] section of win.ini in the Windows
// directory first, then the desktop's MIME default application.
#include <cctype>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/host/dos_path.h"
#include "platform/locate.h"
#include "platform/win16.h"

namespace {

constexpr HINSTANCE kFound = 33;
constexpr HINSTANCE kFileNotFound = 2;
constexpr HINSTANCE kNoAssociation = 31;
// What is written to the result, terminator included; the callers give it 256 characters.
constexpr std::size_t kResultSize = 255;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// The text after the last "." of the file name, lower case; "" without one.
std::string ExtensionOf(std::string_view file) {
  std::size_t nameStart = file.find_last_of("\\/:");
  std::string_view name = nameStart == std::string_view::npos ? file : file.substr(nameStart + 1);
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : Lowered(name.substr(dot + 1));
}

// The value of key in section of an INI file; names compare without regard to case.
std::string IniValue(const std::string& hostPath, std::string_view section, std::string_view key) {
  std::ifstream in(hostPath);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      std::size_t close = text.find(']');
      inSection = close != std::string_view::npos &&
                  Lowered(Trimmed(text.substr(1, close - 1))) == Lowered(section);
      continue;
    }
    std::size_t equals = text.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    if (Lowered(Trimmed(text.substr(0, equals))) == Lowered(key)) {
      return std::string(Trimmed(text.substr(equals + 1)));
    }
  }
  return "";
}

// "notepad.exe ^.txt" names the program notepad.exe.
std::string WinIniProgram(const std::string& extension) {
  if (extension.empty()) return "";
  std::string winIni = platform::ToHostPath(
      platform::ToDosPath(platform::backend().WindowsDirectory()) + "\\win.ini");
  std::string command = IniValue(winIni, "Extensions", extension);
  return command.substr(0, command.find(' '));
}

// The program as the logic is to run it: its DOS path, or the name itself when the path would
// not survive being split at spaces or would not fit the caller's room.
std::string ProgramForLogic(const std::string& name) {
  std::string host = platform::FindProgram(name);
  if (host.empty()) return "";
  std::string dos = platform::ToDosPath(host);
  bool usable = dos.find(' ') == std::string::npos && dos.size() < kResultSize;
  return usable ? dos : name;
}

}  // namespace

HINSTANCE FindExecutable(const char* file, const char* directory, char* result) {
  if (!result) return kFileNotFound;
  result[0] = '\0';
  if (!file) return kFileNotFound;
  std::string hostFile = platform::FindDocument(file, directory ? directory : "");
  if (hostFile.empty()) return kFileNotFound;

  std::string program = ProgramForLogic(WinIniProgram(ExtensionOf(file)));
  if (program.empty()) program = ProgramForLogic(platform::backend().DefaultApplication(hostFile));
  if (program.empty() || program.size() >= kResultSize || program.find(' ') != std::string::npos) {
    return kNoAssociation;
  }
  std::memcpy(result, program.c_str(), program.size() + 1);
  return kFound;
}
