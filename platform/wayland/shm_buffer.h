// Storage in shared memory that the program draws into (ARGB8888: 0xAARRGGBB in the host's
// order), and the wl_buffers that hand it to the compositor: one kept, told of its releases, or
// one for a single commit. When it may be written again is BufferTurns'.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/common/placement.h"

struct wl_buffer;
struct wl_shm;
struct wl_shm_pool;

namespace platform::wayland {

class ShmBuffer {
 public:
  // Null when the memory could not be had.
  static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, int width, int height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  // The wl_buffer over the whole storage that stays with it (made at the first call).
  wl_buffer* buffer();
  // Called at each release of that kept wl_buffer.
  void OnRelease(std::function<void()> released) { released_ = std::move(released); }
  // A new wl_buffer over the whole storage, the caller's to destroy.
  wl_buffer* NewBuffer() const;
  uint8_t* pixels() const { return static_cast<uint8_t*>(memory_); }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return width_ * 4; }
  // Where the storage's pixels are behind what its surface shows now: all of new storage, and
  // what changed in the frames other storage took since this one was last filled.
  void Outdate(const ScreenRect& box) { outdated_ = outdated_ ? Union(*outdated_, box) : box; }
  std::optional<ScreenRect> TakeOutdated() { return std::exchange(outdated_, std::nullopt); }

 private:
  ShmBuffer() = default;
  static void Released(void* self, wl_buffer* buffer);

  wl_shm_pool* pool_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  int width_ = 0, height_ = 0;
  std::function<void()> released_;
  std::optional<ScreenRect> outdated_;
};

}  // namespace platform::wayland
