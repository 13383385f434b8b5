#include "platform/host/dos_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/dos_path.h"

namespace {
constexpr int kDriveC = 3;
}

int dos_chdrive(int drive) {
  return drive == kDriveC ? 0 : -1;
}

int dos_getdrive() {
  return kDriveC;
}

char* dos_getcwd(char* buffer, int size) {
  if (!buffer || size <= 0) return nullptr;
  // Given a null buffer, getcwd allocates one of the needed size, which is freed below.
  char* host = ::getcwd(nullptr, 0);
  if (!host) return nullptr;
  std::string dos = platform::ToDosPath(host);
  std::free(host);
  if (dos.size() + 1 > static_cast<std::size_t>(size)) return nullptr;
  std::memcpy(buffer, dos.c_str(), dos.size() + 1);
  return buffer;
}

int dos_chdir(const char* path) {
  if (!path || !*path) return -1;
  std::string host = platform::ToHostPath(path);
  if (host.empty()) return -1;
  return ::chdir(host.c_str()) == 0 ? 0 : -1;
}
