// One copy per Wayland display and user: the lock file in the runtime directory.
#include "platform/wayland/single_instance.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

using platform::wayland::InstanceLockPath;
using platform::wayland::SingleInstance;

// A display given as a path must still yield one file name, so its slashes become underscores:
// "/tmp/x/wl" ends up as "_tmp_x_wl". Without a runtime directory, null or empty, the path is
// empty.
TEST(SingleInstance, LockIsNamedByTheDisplayInTheRuntimeDirectory) {
  EXPECT_EQ(InstanceLockPath("/run/user/5", "wayland-1"), "/run/user/5/pellago-wayland-1.lock");
  EXPECT_EQ(InstanceLockPath("/run/user/5", "/tmp/x/wl"), "/run/user/5/pellago-_tmp_x_wl.lock");
  EXPECT_EQ(InstanceLockPath("/run/user/5", nullptr), "/run/user/5/pellago-wayland-0.lock");
  EXPECT_EQ(InstanceLockPath(nullptr, "wayland-1"), "");
  EXPECT_EQ(InstanceLockPath("", "wayland-1"), "");
}

TEST(SingleInstance, SecondCopyOfADisplaySeesTheFirstAndAnotherDisplayDoesNot) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "pellago-lock-test";
  std::filesystem::create_directories(dir);
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  setenv("WAYLAND_DISPLAY", "wayland-7", 1);
  {
    // Both objects live in this one process, so the lock has to tell holders apart by object and
    // not just by process.
    SingleInstance first, second;
    EXPECT_FALSE(first.AnotherRunning());
    EXPECT_FALSE(first.AnotherRunning()) << "the holder asks again";
    EXPECT_TRUE(second.AnotherRunning());
    setenv("WAYLAND_DISPLAY", "wayland-8", 1);
    SingleInstance elsewhere;
    EXPECT_FALSE(elsewhere.AnotherRunning());
    // Back to the first display, so that `after` asks for the very lock `first` held until the
    // block ended.
    setenv("WAYLAND_DISPLAY", "wayland-7", 1);
  }
  SingleInstance after;
  EXPECT_FALSE(after.AnotherRunning()) << "the lock goes with its holder";
  std::filesystem::remove_all(dir);
}
