#include "platform/wayland/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform::wayland {

std::string InstanceLockPath(const char* runtimeDir, const char* display) {
  if (!runtimeDir || !*runtimeDir) return "";
  std::string name = display && *display ? display : "wayland-0";
  // A display given as a path names its socket; the lock is named by all of it.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return std::string(runtimeDir) + "/pellago-" + name + ".lock";
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_);
}

bool SingleInstance::AnotherRunning() {
  if (fd_ >= 0) return false;
  std::string path =
      InstanceLockPath(std::getenv("XDG_RUNTIME_DIR"), std::getenv("WAYLAND_DISPLAY"));
  if (path.empty()) return false;  // nowhere to keep the lock: no copy can be told apart
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "pellago: cannot open the lock file %s\n", path.c_str());
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return errno == EWOULDBLOCK;
  }
  fd_ = fd;
  return false;
}

}  // namespace platform::wayland
