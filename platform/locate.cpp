#include "platform/locate.h"

#include <filesystem>

#include "platform/backend.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string CurrentDirectory() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? std::string() : current.string();
}

}  // namespace

std::string FindProgram(std::string_view name) {
  fs::path module = backend().ModuleFileName();
  return FindProgramIn(
      name, {CurrentDirectory(), backend().WindowsDirectory(), module.parent_path().string()});
}

}  // namespace platform
