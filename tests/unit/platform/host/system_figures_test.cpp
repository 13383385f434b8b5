// The host's memory and resource figures behind the Control menu's lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <vector>

#include "platform/host/system_figures.h"
#include "platform/win16.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

using SystemFigures = SimTest;

// The host's own figures, which the simulated desktop replaces with settable ones.
platform::Backend& Host(platform::sim::SimDesktop& sim) {
  return sim;
}
// The qualified name switches off virtual dispatch, so Backend's own function runs on the
// simulated desktop object. A plain call would return the simulation's settable figure.
unsigned long long HostFreeMemory(platform::sim::SimDesktop& sim) {
  return Host(sim).platform::Backend::FreeMemoryBytes();
}
UINT HostFreePercent(platform::sim::SimDesktop& sim, UINT kind) {
  return Host(sim).platform::Backend::FreeResourcePercent(kind);
}

TEST(AvailableMemory, ReadsMemAvailableInBytes) {
  const struct {
    const char* meminfo;
    // Wider than 32 bits on purpose: 4194303 kB is 4294966272 bytes and still fits in 32, but
    // 4194304 kB is 4294967296 and would wrap to 0. MemAvailableX shows that the name must match
    // up to its colon.
    unsigned long long bytes;
  } kCases[] = {
      {"MemTotal:  8000 kB\nMemFree:  1000 kB\nMemAvailable:    3072 kB\n", 3072u * 1024},
      {"MemTotal:  8000 kB\nMemFree:  1000 kB\n", 1000u * 1024},  // a kernel without it
      {"MemAvailable: 4194303 kB\n", 4194303u * 1024},
      {"MemAvailable: 4194304 kB\n", 4194304ull * 1024},  // 4 GB
      {"MemAvailable: 24680652 kB\n", 24680652ull * 1024},
      {"MemAvailableX: 5 kB\nSwapFree: 7 kB\n", 0},
      {"MemAvailable: lots\n", 0},
      {"", 0},
  };
  for (const auto& host : kCases) {
    SCOPED_TRACE(host.meminfo);
    EXPECT_EQ(platform::AvailableMemoryBytes(host.meminfo), host.bytes);
  }
}

TEST_F(SystemFigures, FreeMemoryIsThatOfTheHost) {
  struct sysinfo info {};
  ASSERT_EQ(sysinfo(&info), 0);
  // totalram counts units of mem_unit bytes. The cast widens it before the multiplication, which
  // could overflow where long has 32 bits.
  unsigned long long total = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
  unsigned long long free = HostFreeMemory(sim);
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, total);
}

TEST_F(SystemFigures, EveryResourceShareIsAPlausiblePercentage) {
  for (UINT kind : {GFSR_SYSTEMRESOURCES, GFSR_GDIRESOURCES, GFSR_USERRESOURCES}) {
    SCOPED_TRACE(kind);
    UINT share = HostFreePercent(sim, kind);
    EXPECT_LE(share, 100u);
    EXPECT_GE(share, 50u) << "a test run uses little of anything";
  }
}

TEST_F(SystemFigures, UserAndGdiSharesFallAsHandlesAreTaken) {
  UINT user = HostFreePercent(sim, GFSR_USERRESOURCES);
  UINT gdi = HostFreePercent(sim, GFSR_GDIRESOURCES);
  std::vector<HMENU> menus;
  for (int i = 0; i < 6554; ++i) menus.push_back(CreatePopupMenu());  // a tenth of the handles
  EXPECT_LE(HostFreePercent(sim, GFSR_USERRESOURCES), 90u);
  // A tenth of the handles is about ten points. Asking for nine leaves room for the rounding down.
  EXPECT_LE(HostFreePercent(sim, GFSR_USERRESOURCES), user - 9);
  EXPECT_EQ(HostFreePercent(sim, GFSR_GDIRESOURCES), gdi) << "menus are no GDI objects";
  for (HMENU menu : menus) DestroyMenu(menu);
  // Destroying the menus must give the whole share back, so none may stay counted.
  EXPECT_EQ(HostFreePercent(sim, GFSR_USERRESOURCES), user);

  std::vector<HBRUSH> brushes;
  for (int i = 0; i < 6554; ++i) brushes.push_back(CreateSolidBrush(RGB(1, 2, 3)));
  EXPECT_LE(HostFreePercent(sim, GFSR_GDIRESOURCES), 90u);
  for (HBRUSH brush : brushes) DeleteObject(brush);
}

TEST_F(SystemFigures, SystemShareFallsAsFileDescriptorsAreTaken) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lowered = saved;
  // Only the soft limit is lowered, so the saved value can be set again without special rights.
  lowered.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  UINT before = HostFreePercent(sim, GFSR_SYSTEMRESOURCES);
  std::vector<int> opened;
  for (int i = 0; i < 100; ++i) opened.push_back(open("/dev/null", O_RDONLY));
  UINT after = HostFreePercent(sim, GFSR_SYSTEMRESOURCES);
  // Descriptors and limit are put back before the checks, so a failed one leaves nothing changed
  // for later tests.
  for (int fd : opened) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_LE(after, 50u);
  // Exact despite rounding, as 100 of 200 shifts the quotient by a whole 50: with 7 in use before,
  // 96.5 and 46.5 become 96 and 46.
  EXPECT_EQ(before - after, 50u) << "100 of 200 descriptors";
}

TEST(FreePercent, IsRoundedDownAndNeverBeyondItsBounds) {
  const struct {
    unsigned long long used, limit;
    UINT percent;
  } kCases[] = {
      {0, 200, 100}, {1, 65535, 99},  {1, 3, 66}, {200, 200, 0},
      {300, 200, 0}, {0, ~0ull, 100}, {0, 0, 0},
  };
  // Use beyond the limit gives 0 instead of wrapping below zero, a limit of 0 gives 0 instead of a
  // division by zero, and the largest limit must not overflow on the way to a percentage.
  for (const auto& share : kCases) {
    SCOPED_TRACE(share.limit);
    EXPECT_EQ(platform::FreePercent(share.used, share.limit), share.percent);
  }
}

}  // namespace
