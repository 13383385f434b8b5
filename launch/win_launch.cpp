// Every program start of the bar, and the program extensions it tells documents by.
#include <cstring>
#include <string>
#include <vector>

#include "model/path.h"
#include "model/str.h"
#include "platform/host/command_line.h"
#include "platform/host/dos_dir.h"
#include "platform/host/dos_path.h"
#include "platform/host/ini_file.h"
#include "platform/host/program_search.h"
#include "shell/box_flood.h"
#include "shell/pellago.h"

namespace {

constexpr std::size_t kCommandSize = 256;  // the room every caller of WinLaunch gives
// The bar's current directory may be deeper than any path the bar stores.
constexpr int kCurrentDirRoom = 4096;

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

// The document as its program is to get it: the absolute name of the file it names, because
// the program starts in its own directory and would take a relative name there (or a name
// beginning with "-" for an option); quoted when it holds a space. A name that cannot be made
// absolute stays as it was typed.
std::string DocumentName(const char* command, const char* winDir) {
  std::string found = platform::FindDocument(command, winDir);
  return found.empty() ? std::string(command) : platform::QuoteWord(platform::ToDosPath(found));
}

// Turns a document into its associated program (quoted when its path holds a space), a space
// and the document. A command that would not fit stays as it is rather than losing part of the
// document's name.
void ExpandDocument(char* command, const char* winDir) {
  char program[kCommandSize] = "";
  if (FindExecutable(command, winDir, program) <= 32) return;
  std::string expanded = platform::QuoteWord(program) + " " + DocumentName(command, winDir);
  if (expanded.size() >= kCommandSize) return;
  std::memcpy(command, expanded.c_str(), expanded.size() + 1);
}

// Why a start failed, as WinExec answers it, or nullptr when the desktop does not tell.
const char* FailureReason(UINT answer) {
  switch (answer) {
    case 2:
      return "not found";
    case 5:
      return "permission denied";
    case 11:
      return "not executable";
    default:
      return nullptr;
  }
}

// The failure's box: the fixed text, then, when the reason is known, the program and the reason.
std::string FailureText(const char* command, UINT answer) {
  std::string text = "Error Launching Program\nMay be spaces in executable";
  const char* reason = FailureReason(answer);
  std::vector<std::string> words = platform::SplitCommandLine(command);
  if (reason && !words.empty()) text += "\n\n" + words.front() + ": " + reason;
  return text;
}

}  // namespace

void PellagoBar::LoadExt() {
  std::string winIni = std::string(strWinDir) + "\\win.ini";
  std::string programs = platform::IniLineAfter(winIni, "Programs=");
  if (!programs.empty()) strtolower(copytext(ExecString, programs.c_str()));
}

void PellagoBar::WinLaunch(char* str, const char* wdir) {
  if (NamesDocument(str, ExecString)) ExpandDocument(str, strWinDir);

  // The program always starts in its working directory. The bar's own directory is given back
  // afterwards; one that cannot be read (it was deleted) is left for the program's directory.
  char oldDir[kCurrentDirRoom];
  bool remembered = dos_getcwd(oldDir, sizeof oldDir) != nullptr;
  char programDir[kCommandSize];
  chdrivedir(wdir && wdir[0] ? wdir : getdirname(str, programDir));

  UINT started = WinExec(str, SW_SHOWNORMAL);
  chdrivedir(remembered ? oldDir : strCurDir);

  if (started <= 32) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    ShowBox(HWindow, FailureText(str, started).c_str(), kAppName, MB_ICONHAND);
  }
}
