/*
 * Joins the arguments after the program name with single spaces into one writable command line and
 * runs winMain on it, returning its result.
 */
#include "platform/entry.h"

#include <string>

#include "platform/backend.h"
#include "platform/win16.h"

namespace platform {

int StartProgram(WinMainFunction winMain, int argc, char** argv) {
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) cmdLine += (i > 1 ? " " : "") + std::string(argv[i]);
  HINSTANCE previous = backend().AnotherInstanceRunning() ? 1 : 0;
  return winMain(GetModuleHandle("Pellago"), previous, cmdLine.data(), SW_SHOWNORMAL);
}

}  // namespace platform
