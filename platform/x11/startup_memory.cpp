#include "platform/x11/startup_memory.h"

#include <FL/Fl.H>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform::x11 {

namespace {

// Left alone below the caller's frame: this function's own frames and the calls it makes.
constexpr std::uintptr_t kKeptBelowFrame = 8 * 1024;

// The lowest address of the main thread's stack mapping, or 0 when it cannot be read.
std::uintptr_t StackMappingStart() {
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (!maps) return 0;
  char line[512];
  std::uintptr_t start = 0;
  while (std::fgets(line, sizeof line, maps)) {
    if (!std::strstr(line, "[stack]")) continue;
    unsigned long low = 0;
    if (std::sscanf(line, "%lx-", &low) == 1) start = low;
    break;
  }
  std::fclose(maps);
  return start;
}

// The stack pages below the frame are unused: what lay there belongs to calls that returned.
void GiveBackStackBelow(std::uintptr_t frame) {
  auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  std::uintptr_t start = StackMappingStart();
  if (!start || frame < start + kKeptBelowFrame) return;
  std::uintptr_t end = (frame - kKeptBelowFrame) & ~(page - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

void GiveBackNow(void*) {
  GiveBackStartupMemory();
}

}  // namespace

void GiveBackStartupMemorySoon() {
  static bool asked = false;
  if (asked) return;
  asked = true;
  Fl::add_timeout(0.0, GiveBackNow);
}

void GiveBackStartupMemory() {
  malloc_trim(0);
  volatile char frame = 0;
  GiveBackStackBelow(reinterpret_cast<std::uintptr_t>(&frame));
}

}  // namespace platform::x11
