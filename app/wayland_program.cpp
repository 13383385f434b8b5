/*
 * Swaps the process for the Wayland program by execv, looking in the folder of the file
 * /proc/self/exe points to. A successful exec does not return, so a return from RunWaylandProgram
 * means failure, with why filled in.
 */
#include "app/wayland_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr char kWaylandProgram[] = "pellago-wayland";

}  // namespace

std::string WaylandProgramBeside(const std::string& programFile) {
  // /opt/bar/pellago-x11 gives /opt/bar/pellago-wayland.
  return (std::filesystem::path(programFile).parent_path() / kWaylandProgram).string();
}

void RunWaylandProgram(char** argv, std::string& why) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    why = "the program's own file is not known (" + error.message() + ")";
    return;
  }
  // The program's own folder, never a search of PATH.
  std::string program = WaylandProgramBeside(self.string());
  ::execv(program.c_str(), argv);
  why = "the Wayland desktop's program " + program + " could not be started (" +
        std::strerror(errno) + ")";
}
