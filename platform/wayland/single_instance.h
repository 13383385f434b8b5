// One copy of the bar per Wayland display and user. The first copy holds a lock on a file in
// the user's runtime directory named by the display; the lock goes with the process, however
// it ends.
#pragma once

#include <string>

namespace platform::wayland {

// The lock file's path for a runtime directory and a display name ("wayland-1", or a path to
// the display's socket); "" without a runtime directory.
std::string InstanceLockPath(const char* runtimeDir, const char* display);

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another copy holds the lock. Otherwise this copy takes it and keeps it.
  bool AnotherRunning();

 private:
  int fd_ = -1;
};

}  // namespace platform::wayland
