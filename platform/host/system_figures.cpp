// The host's figures behind the desktop's free memory and free system resources.
#include "platform/host/system_figures.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace platform {

namespace {

// Skips leading blanks and stops at the first character that is not a digit, so "  16384 kB" gives
// 16384. Text without a number in front, and a number too large for the type, give none.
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
    // Asking for the colon right after the key keeps a key from matching a longer name that begins
    // with it. The size check comes first so that the index stays inside the line.
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':') {
      return ParseNumber(line.substr(key.size() + 1));
    }
    at = end + 1;
  }
  return std::nullopt;
}

// A file that cannot be opened gives an empty text, which ParseNumber and MeminfoField turn into
// none.
std::string ReadHostFile(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<unsigned long long> ReadHostNumber(const char* path) {
  return ParseNumber(ReadHostFile(path));
}

}  // namespace

std::optional<unsigned> DescriptorShare() {
  rlimit limit{};
  // An unlimited descriptor count has no share to give, so it is reported like a failed read.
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

std::optional<unsigned> TaskShare() {
  // The fourth field of /proc/loadavg is "running/existing" scheduling entities.
  std::string loadavg = ReadHostFile("/proc/loadavg");
  std::size_t slash = loadavg.find('/');
  if (slash == std::string::npos) return std::nullopt;
  // Parsing stops at the blank after the count: from "2/345 6789" this takes 345.
  std::optional<unsigned long long> used = ParseNumber(std::string_view(loadavg).substr(slash + 1));
  std::optional<unsigned long long> pids = ReadHostNumber("/proc/sys/kernel/pid_max");
  std::optional<unsigned long long> threads = ReadHostNumber("/proc/sys/kernel/threads-max");
  if (!used || (!pids && !threads)) return std::nullopt;
  // A limit that could not be read stands in as the largest value, so the minimum picks the other
  // one. The check above ensures that at least one is real.
  unsigned long long limit = std::min(pids.value_or(~0ull), threads.value_or(~0ull));
  return FreePercent(*used, limit);
}

unsigned long long AvailableMemoryBytes(std::string_view meminfo) {
  std::optional<unsigned long long> kbytes = MeminfoField(meminfo, "MemAvailable");
  if (!kbytes) kbytes = MeminfoField(meminfo, "MemFree");
  if (!kbytes) return 0;
  constexpr unsigned long long kMostKbytes = ~0ull / 1024;
  // The cap keeps the multiplication by 1024 from wrapping round to a small figure.
  return std::min(*kbytes, kMostKbytes) * 1024;
}

unsigned FreePercent(unsigned long long used, unsigned long long limit) {
  // This also catches a limit of 0 before anything is divided by it.
  if (used >= limit) return 0;
  unsigned long long left = limit - used;
  // Multiplying first keeps the precision: 1 used of 3 leaves 2, and 200 / 3 gives 66. A limit for
  // which left * 100 could overflow takes the line below, which divides first.
  if (limit <= ~0ull / 100) return static_cast<unsigned>(left * 100 / limit);
  return static_cast<unsigned>(std::min(100ull, left / (limit / 100)));
}

unsigned long long HostAvailableMemoryBytes() {
  return AvailableMemoryBytes(ReadHostFile("/proc/meminfo"));
}

}  // namespace platform
