#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace platform::wayland {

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
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(made->size_));
  made->buffer_ =
      wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener kListener{Released};
  wl_buffer_add_listener(made->buffer_, &kListener, made.get());
  return made;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_) wl_buffer_destroy(buffer_);
  if (memory_) munmap(memory_, size_);
}

void ShmBuffer::Released(void* self, wl_buffer*) {
  static_cast<ShmBuffer*>(self)->busy_ = false;
}

ShmBuffer* FreeBuffer(BufferPair& buffers, wl_shm* shm, int width, int height) {
  for (auto& buffer : buffers) {
    if (buffer && buffer->Busy()) continue;
    if (!buffer || buffer->width() != width || buffer->height() != height) {
      buffer = ShmBuffer::Create(shm, width, height);
    }
    return buffer.get();
  }
  return nullptr;
}

}  // namespace platform::wayland
