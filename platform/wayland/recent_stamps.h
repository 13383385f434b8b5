#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace platform::wayland {

// The times of the last few events of one kind, oldest first, in milliseconds of the monotonic
// clock (CLOCK_MONOTONIC, which other processes read too), for the test hooks to tell.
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

 private:
  std::vector<double> ms_;
};

}  // namespace platform::wayland
