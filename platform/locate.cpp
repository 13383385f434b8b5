/*
 * Gathers the search directories anew at each call, so a change of the current directory counts in
 * the next search.
 */
#include "platform/locate.h"

#include <filesystem>

#include "platform/backend.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string CurrentDirectory() {
  // With an error_code current_path reports a failure instead of throwing; the directory then
  // becomes an empty string.
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? std::string() : current.string();
}

std::vector<std::string> ProgramDirectories() {
  fs::path module = backend().ModuleFileName();
  return {CurrentDirectory(), backend().WindowsDirectory(), module.parent_path().string()};
}

}  // namespace

std::string FindProgram(std::string_view name) {
  return FindProgramIn(name, ProgramDirectories());
}

std::string FindNamedFile(std::string_view name) {
  return FindNamedFileIn(name, ProgramDirectories());
}

}  // namespace platform
