// A table of objects addressed by 16-bit handles, as the desktop's handles are. Handles are
// reused only after the whole range has been handed out once, so a stale handle rarely
// names a new object.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace platform {

template <typename T>
class HandleTable {
 public:
  // Returns 0 when all 65535 handles are in use.
  uint16_t Add(T value) {
    for (uint32_t tries = 0; tries < 0xFFFF; ++tries) {
      uint16_t h = next_;
      next_ = next_ == 0xFFFF ? 1 : static_cast<uint16_t>(next_ + 1);
      if (!objects_.contains(h)) {
        objects_.emplace(h, std::move(value));
        return h;
      }
    }
    return 0;
  }
  T* Find(uint16_t h) {
    auto it = objects_.find(h);
    return it == objects_.end() ? nullptr : &it->second;
  }
  bool Remove(uint16_t h) { return objects_.erase(h) > 0; }
  std::size_t Size() const { return objects_.size(); }
  void Clear() { objects_.clear(); }
  auto begin() { return objects_.begin(); }
  auto end() { return objects_.end(); }

 private:
  std::map<uint16_t, T> objects_;
  uint16_t next_ = 1;
};

}  // namespace platform
