#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The times of the last few events of one kind, oldest first, in milliseconds of the monotonic
// clock (CLOCK_MONOTONIC, which other processes read too), for the test hooks to tell. The
// X11 and the Wayland bars stamp their presses, and the Wayland bar its frames, with it.
class RecentStamps {
 public:
  void Stamp() {
    constexpr std::size_t kKept = 8;
    if (ms_.size() == kKept) ms_.erase(ms_.begin());
    ms_.push_back(std::chrono::duration<double, std::milli>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
  }
  const std::vector<double>& Ms() const { return ms_; }
  // The times as a JSON list of numbers, to the microsecond.
  std::string Json() const {
    std::string list = "[";
    for (double ms : ms_) list += (list.size() > 1 ? ", " : "") + std::to_string(ms);
    return list + "]";
  }

 private:
  std::vector<double> ms_;
};

}  // namespace platform
