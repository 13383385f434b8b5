// A wl_buffer in shared memory that the program draws into (ARGB8888: 0xAARRGGBB in the host's
// order). The compositor holds a buffer from its commit until it releases it; a
// held buffer is not written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/common/placement.h"

struct wl_buffer;
struct wl_shm;

namespace platform::wayland {

class ShmBuffer {
 public:
  // Null when the memory could not be had.
  static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, int width, int height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  wl_buffer* buffer() const { return buffer_; }
  uint8_t* pixels() const { return static_cast<uint8_t*>(memory_); }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return width_ * 4; }
  bool Busy() const { return busy_; }
  // Attached and committed: held until the compositor releases it.
  void MarkBusy() { busy_ = true; }
  // Where the buffer's pixels are behind what its surface shows now: all of a new buffer, and
  // what changed in the frames the other buffer took since this one was last filled.
  void Outdate(const ScreenRect& box) { outdated_ = outdated_ ? Union(*outdated_, box) : box; }
  std::optional<ScreenRect> TakeOutdated() { return std::exchange(outdated_, std::nullopt); }

 private:
  ShmBuffer() = default;
  static void Released(void* self, wl_buffer* buffer);

  wl_buffer* buffer_ = nullptr;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  int width_ = 0, height_ = 0;
  bool busy_ = false;
  std::optional<ScreenRect> outdated_;
};

// A surface's two buffers: the one not held by the compositor, made anew at width x height when
// it has another size; null while both are held (the release of one brings the next round).
using BufferPair = std::unique_ptr<ShmBuffer>[2];
ShmBuffer* FreeBuffer(BufferPair& buffers, wl_shm* shm, int width, int height);

}  // namespace platform::wayland
