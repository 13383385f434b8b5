// Starting programs: a command line split into an argument vector (command_line.h), never handed
// to a shell.
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/host/command_line.h"
#include "platform/host/dos_path.h"
#include "platform/locate.h"
#include "platform/win16.h"

namespace {

// The answers of a failed start, as Windows words them; the host's reason is told by which.
constexpr UINT kFileNotFound = 2;     // nothing of the name
constexpr UINT kAccessDenied = 5;     // the host refused to run it
constexpr UINT kNotRunnable = 11;     // found, but no program: no execute permission, a folder
constexpr UINT kUnknownFailure = 14;  // the host gave another reason

// The program was found, so a missing file is the interpreter its first line names.
UINT FailedStartAnswer(long error) {
  switch (error) {
    case ENOENT:
    case ENOEXEC:
      return kNotRunnable;
    case EACCES:
      return kAccessDenied;
    default:
      return kUnknownFailure;
  }
}

// "c:\..." or "c:": an argument the program is to get as a host path.
bool IsDosPath(std::string_view word) {
  return word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         (word.size() == 2 || word[2] == '\\');
}

std::string HostArgument(const std::string& word) {
  if (!IsDosPath(word)) return word;
  std::string host = platform::ToHostPath(word);
  return host.empty() ? word : host;
}

// Windows answers a start with an instance handle, always above 32.
UINT StartedAnswer(long pid) {
  return static_cast<UINT>(33 + pid % 0xFF00);
}

}  // namespace

UINT WinExec(const char* cmdLine, UINT) {
  std::vector<std::string> words = platform::SplitCommandLine(cmdLine ? cmdLine : "");
  if (words.empty()) return kFileNotFound;
  platform::ProcessStart start;
  start.program = platform::FindProgram(words.front());
  if (start.program.empty()) {
    return platform::FindNamedFile(words.front()).empty() ? kFileNotFound : kNotRunnable;
  }
  start.argv.push_back(start.program);
  for (std::size_t i = 1; i < words.size(); ++i) start.argv.push_back(HostArgument(words[i]));
  std::error_code error;
  start.hostDirectory = std::filesystem::current_path(error).string();
  long pid = platform::backend().StartProcess(start);
  return pid > 0 ? StartedAnswer(pid) : FailedStartAnswer(-pid);
}
