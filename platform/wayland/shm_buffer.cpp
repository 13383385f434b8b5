/*
 * Makes a memory file that is mapped here for drawing and shared with the compositor as a pool,
 * from which the wl_buffers are cut.
 */
#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace platform::wayland {

// Any early return destroys the half-made object, whose destructor skips members still null. At 4
// bytes a pixel, 800 x 40 takes 128000 bytes.
std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, int width, int height) {
  if (!shm || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<ShmBuffer> made(new ShmBuffer);
  made->width_ = width;
  made->height_ = height;
  made->outdated_ = ScreenRect{0, 0, width, height};
  made->size_ = static_cast<std::size_t>(width) * height * 4;
  int fd = memfd_create("pellago-buffer", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(made->size_)) != 0) {
    close(fd);
    return nullptr;
  }
  void* memory = mmap(nullptr, made->size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  made->memory_ = memory;
  // The pool stays: the wl_buffers made for single commits come from it.
  made->pool_ = wl_shm_create_pool(shm, fd, static_cast<int32_t>(made->size_));
  // The mapping and the pool outlive the descriptor, as libwayland sends a duplicate of it.
  close(fd);
  return made;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_) wl_buffer_destroy(buffer_);
  if (pool_) wl_shm_pool_destroy(pool_);
  if (memory_) munmap(memory_, size_);
}

wl_buffer* ShmBuffer::buffer() {
  if (!buffer_) {
    buffer_ = NewBuffer();
    static const wl_buffer_listener kListener{Released};
    // The listener holds this object's address, so the storage must stay in place while the
    // wl_buffer lives.
    wl_buffer_add_listener(buffer_, &kListener, this);
  }
  return buffer_;
}

// Offset 0 each time: these wl_buffers show the same pixels, not copies.
wl_buffer* ShmBuffer::NewBuffer() const {
  return wl_shm_pool_create_buffer(pool_, 0, width_, height_, stride(), WL_SHM_FORMAT_ARGB8888);
}

void ShmBuffer::Released(void* self, wl_buffer*) {
  auto* storage = static_cast<ShmBuffer*>(self);
  if (storage->released_) storage->released_();
}

}  // namespace platform::wayland
