/*
 * Passes the process from one bar program to another in the same folder by means of execv, with
 * one environment variable as the message between them. HandOver sets it just before the exec; the
 * started program's TakeProcessWish reads and removes it, and its caller can use the answer to
 * avoid handing back.
 */
#include "app/program_handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Set for the program handed over to, and taken out of its environment at once, so that the
// programs the bar starts never see it.
constexpr char kHandedOverVariable[] = "PELLAGO_HANDED_OVER";

}  // namespace

std::string ProgramBeside(const std::string& programFile, const BarProgram& program) {
  return (std::filesystem::path(programFile).parent_path() / program.name).string();
}

ProcessWish TakeProcessWish() {
  ProcessWish taken;
  const char* handedOver = std::getenv(kHandedOverVariable);
  // Worked out before unsetenv, since the pointer from getenv may not outlive it; an empty value
  // counts as not set.
  taken.handedOver = handedOver && *handedOver;
  ::unsetenv(kHandedOverVariable);
  taken.wish =
      platform::WishedDesktop(std::getenv("PELLAGO_BACKEND"), std::getenv("WAYLAND_DISPLAY"));
  if (!taken.handedOver && !taken.wish.note.empty()) {
    std::fprintf(stderr, "%s\n", taken.wish.note.c_str());
  }
  return taken;
}

bool TryX11Instead(const platform::DesktopWish& wish, const std::string& why) {
  std::fprintf(stderr, "pellago: %s%s\n", why.c_str(), wish.forced ? "" : "; running on X11");
  return !wish.forced;
}

void HandOver(const BarProgram& program, char** argv, std::string& why) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    why = "the program's own file is not known (" + error.message() + ")";
    return;
  }
  std::string file = ProgramBeside(self.string(), program);
  ::setenv(kHandedOverVariable, "1", 1);
  ::execv(file.c_str(), argv);
  // Kept before unsetenv, which could overwrite errno and with it the reason for the failed exec.
  int failure = errno;
  ::unsetenv(kHandedOverVariable);
  why = std::string("the ") + program.desktop + " desktop's program " + file +
        " could not be started (" + std::strerror(failure) + ")";
}
