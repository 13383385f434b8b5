// The shell's "print" verb: a document handed to the host's print command.
#include <strings.h>

#include <string>

#include "platform/backend.h"
#include "platform/locate.h"
#include "platform/win16.h"

namespace {

constexpr HINSTANCE kAccepted = 42;
constexpr HINSTANCE kFileNotFound = 2;
constexpr HINSTANCE kNoAssociation = 31;  // no print command, or it refused the job
constexpr int kPrintTimeoutMs = 30000;

std::string PrintCommand() {
  std::string command = platform::FindOnPath("lp");
  return command.empty() ? platform::FindOnPath("lpr") : command;
}

}  // namespace

// The file goes to the print command as one argument, as an absolute path so that it can never
// be taken for an option; the job counts as accepted only when the command exits with 0.
HINSTANCE ShellExecute(HWND, const char* operation, const char* file, const char*,
                       const char* directory, int) {
  if (!operation || ::strcasecmp(operation, "print") != 0 || !file) return kNoAssociation;
  std::string hostFile = platform::FindDocument(file, directory ? directory : "");
  if (hostFile.empty()) return kFileNotFound;
  std::string command = PrintCommand();
  if (command.empty()) return kNoAssociation;
  platform::HostCommandResult job = platform::RunHostCommand({command, hostFile}, kPrintTimeoutMs);
  return job.exitStatus == 0 ? kAccepted : kNoAssociation;
}
