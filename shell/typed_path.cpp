/*
 * Converts a typed field in place: the platform call returns a separate string, and one shared
 * helper copies it back if it fits.
 */
#include "shell/typed_path.h"

#include <cstring>
#include <string>

#include "platform/host/dos_path.h"

namespace {

void Replace(char* field, std::size_t size, const std::string& dos) {
  // The strict comparison leaves room for the terminating zero: a field of 256 takes at most 255
  // characters.
  if (dos.size() < size) std::memcpy(field, dos.c_str(), dos.size() + 1);
}

}  // namespace

void TakeTypedPath(char* field, std::size_t size) {
  Replace(field, size, platform::DosPathFromTyped(field));
}

void TakeTypedCommand(char* field, std::size_t size) {
  Replace(field, size, platform::DosCommandFromTyped(field));
}
