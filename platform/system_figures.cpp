// The host's figures behind GetFreeSpace and GetFreeSystemResources.
//
// The resource percentages stand for the heaps the 16-bit desktop ran out of, each measured on
// something real that runs out here:
//   system  the lower of the free shares of this process's file descriptor limit and of the
//           kernel's task table (pid_max or threads-max, whichever is smaller), since a program
//           start needs both a descriptor and a task;
//   USER    the lower of the free shares of the window and menu handle tables (16-bit handles,
//           65535 each), which every window on the desktop and every menu of the bar takes from;
//   GDI     the lower of the free shares of the GDI object and device context handle tables.
// A figure that cannot be read does not count; with none left the share is given as 100.
#include "platform/system_figures.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/backend.h"
#include "platform/desktop_state.h"

namespace platform {

namespace {

constexpr unsigned long long kHandleSpace = 0xFFFF;

std::optional<unsigned long long> ParseNumber(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  unsigned long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// The number after "key:" on its own line of a /proc/meminfo text, in kB.
std::optional<unsigned long long> MeminfoField(std::string_view meminfo, std::string_view key) {
  std::size_t at = 0;
  while (at < meminfo.size()) {
    std::size_t end = std::min(meminfo.find('\n', at), meminfo.size());
    std::string_view line = meminfo.substr(at, end - at);
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':') {
      return ParseNumber(line.substr(key.size() + 1));
    }
    at = end + 1;
  }
  return std::nullopt;
}

std::string ReadHostFile(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<unsigned long long> ReadHostNumber(const char* path) {
  return ParseNumber(ReadHostFile(path));
}

std::optional<UINT> DescriptorShare() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::directory_iterator open("/proc/self/fd", error);
  if (error) return std::nullopt;
  auto used = static_cast<unsigned long long>(
      std::distance(std::filesystem::begin(open), std::filesystem::end(open)));
  if (used > 0) --used;  // the listing's own descriptor
  return FreePercent(used, limit.rlim_cur);
}

std::optional<UINT> TaskShare() {
  // The fourth field of /proc/loadavg is "running/existing" scheduling entities.
  std::string loadavg = ReadHostFile("/proc/loadavg");
  std::size_t slash = loadavg.find('/');
  if (slash == std::string::npos) return std::nullopt;
  std::optional<unsigned long long> used = ParseNumber(std::string_view(loadavg).substr(slash + 1));
  std::optional<unsigned long long> pids = ReadHostNumber("/proc/sys/kernel/pid_max");
  std::optional<unsigned long long> threads = ReadHostNumber("/proc/sys/kernel/threads-max");
  if (!used || (!pids && !threads)) return std::nullopt;
  unsigned long long limit = std::min(pids.value_or(~0ull), threads.value_or(~0ull));
  return FreePercent(*used, limit);
}

template <typename Table>
UINT HandleShare(const Table& table) {
  return FreePercent(table.Size(), kHandleSpace);
}

UINT Lower(std::initializer_list<std::optional<UINT>> shares) {
  UINT lowest = 100;
  for (const std::optional<UINT>& share : shares) {
    if (share) lowest = std::min(lowest, *share);
  }
  return lowest;
}

}  // namespace

unsigned long long AvailableMemoryBytes(std::string_view meminfo) {
  std::optional<unsigned long long> kbytes = MeminfoField(meminfo, "MemAvailable");
  if (!kbytes) kbytes = MeminfoField(meminfo, "MemFree");
  if (!kbytes) return 0;
  constexpr unsigned long long kMostKbytes = ~0ull / 1024;
  return std::min(*kbytes, kMostKbytes) * 1024;
}

UINT FreePercent(unsigned long long used, unsigned long long limit) {
  if (used >= limit) return 0;
  unsigned long long left = limit - used;
  if (limit <= ~0ull / 100) return static_cast<UINT>(left * 100 / limit);
  return static_cast<UINT>(std::min(100ull, left / (limit / 100)));
}

unsigned long long Backend::FreeMemoryBytes() {
  return AvailableMemoryBytes(ReadHostFile("/proc/meminfo"));
}

UINT Backend::FreeResourcePercent(UINT kind) {
  DesktopState& tables = state();
  switch (kind) {
    case GFSR_SYSTEMRESOURCES:
      return Lower({DescriptorShare(), TaskShare()});
    case GFSR_GDIRESOURCES:
      return Lower({HandleShare(tables.gdiObjects), HandleShare(tables.deviceContexts)});
    case GFSR_USERRESOURCES:
      return Lower({HandleShare(tables.windows), HandleShare(tables.menus)});
    default:
      return 0;
  }
}

}  // namespace platform
