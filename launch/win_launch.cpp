// Every program start of the bar, and the program extensions it tells documents by.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/path.h"
#include "model/str.h"
#include "platform/host/dos_dir.h"
#include "platform/host/dos_path.h"
#include "shell/pellago.h"

namespace {

constexpr std::size_t kCommandSize = 256;  // the room every caller of WinLaunch gives

// A command without a space whose text after the first "." is not one of the program
// extensions names a document. Only the first "." counts, so a dotted directory makes the
// whole rest the tested text.
bool NamesDocument(const char* command, const char* execString) {
  const char* dot = std::strchr(command, '.');
  if (!dot || std::strchr(command, ' ')) return false;
  char extension[kCommandSize];
  copytext(extension, dot + 1);
  return std::strstr(execString, strtolower(extension)) == nullptr;
}

// Turns a document into its associated program, a space and the document. A command that
// would not fit stays as it is rather than losing part of the document's name.
void ExpandDocument(char* command, const char* winDir) {
  char program[kCommandSize] = "";
  if (FindExecutable(command, winDir, program) <= 32) return;
  std::size_t programLength = std::strlen(program);
  std::size_t commandLength = std::strlen(command);
  if (programLength + 1 + commandLength >= kCommandSize) return;
  std::memmove(command + programLength + 1, command, commandLength + 1);
  std::memcpy(command, program, programLength);
  command[programLength] = ' ';
}

}  // namespace

void PellagoBar::LoadExt() {
  char fileName[sizeof strWinDir + 16];
  copytext(fileName, strWinDir);
  std::strcat(fileName, "\\win.ini");
  std::FILE* file = std::fopen(platform::ToHostPath(fileName).c_str(), "r");
  if (!file) return;
  char line[255];
  static constexpr char kKey[] = "Programs=";
  while (std::fgets(line, sizeof line, file)) {
    if (std::strncmp(line, kKey, sizeof kKey - 1) == 0) {
      strtolower(copytext(ExecString, line + sizeof kKey - 1));
      break;
    }
  }
  std::fclose(file);
}

void PellagoBar::WinLaunch(char* str, const char* wdir) {
  if (NamesDocument(str, ExecString)) ExpandDocument(str, strWinDir);

  // When the current directory cannot be remembered it is not changed either, so that it is
  // the same after every start as before.
  char oldDir[256];
  bool remembered = dos_getcwd(oldDir, sizeof oldDir) != nullptr;
  if (remembered) {
    char programDir[kCommandSize];
    chdrivedir(wdir && wdir[0] ? wdir : getdirname(str, programDir));
  }

  UINT started = WinExec(str, SW_SHOWNORMAL);
  if (remembered) chdrivedir(oldDir);

  if (started <= 32) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    MessageBox(HWindow, "Error Launching Program\nMay be spaces in executable", kAppName,
               MB_ICONHAND);
  }
}
