/*
 * Runs a surface's frames through its storage areas: Writable picks one and remembers it in
 * writing_, Attach puts it on the surface, and Commit reports its use to turns_, which decides
 * when it may be written again.
 */
#include "platform/wayland/surface_buffers.h"

#include <wayland-client.h>

#include "platform/wayland/connection.h"
#include "platform/wayland/request_marks.h"

namespace platform::wayland {

SurfaceBuffers::SurfaceBuffers(Connection& connection, BufferTurns::Way way)
    : connection_(connection), turns_(way) {}

SurfaceBuffers::~SurfaceBuffers() {
  Reset();
}

ShmBuffer* SurfaceBuffers::Writable(int width, int height) {
  RequestMarks& marks = connection_.marks();
  bool replaced = turns_.way() == BufferTurns::Way::kReplaced;
  std::optional<int> area = turns_.Writable(replaced ? marks.Handled() : 0);
  if (!area) {
    // Nothing is released in this way, so the compositor's progress has to be asked for.
    if (replaced) marks.AskHandled(turns_.Awaited());
    return nullptr;
  }
  std::unique_ptr<ShmBuffer>& storage = areas_[*area];
  if (!storage || storage->width() != width || storage->height() != height) {
    storage = ShmBuffer::Create(connection_.shm(), width, height);
    // Done before the null check, so a failed creation also drops the old storage's turn.
    turns_.Forget(*area);
    if (!storage) return nullptr;
    int index = *area;
    storage->OnRelease([this, index] { turns_.Released(index); });
  }
  writing_ = *area;
  return storage.get();
}

void SurfaceBuffers::Outdate(const ScreenRect& box) {
  for (auto& storage : areas_) {
    if (storage) storage->Outdate(box);
  }
}

// Needs a successful Writable since the last Reset; otherwise writing_ is -1 and names no area.
void SurfaceBuffers::Attach(wl_surface* surface) {
  ShmBuffer& storage = *areas_[writing_];
  if (turns_.way() == BufferTurns::Way::kReplaced) {
    once_ = storage.NewBuffer();
    wl_surface_attach(surface, once_, 0, 0);
  } else {
    wl_surface_attach(surface, storage.buffer(), 0, 0);
  }
}

void SurfaceBuffers::Commit(wl_surface* surface) {
  wl_surface_commit(surface);
  RequestMarks& marks = connection_.marks();
  // The mark is taken after the commit, so that reaching it means the commit was handled too.
  turns_.Committed(writing_, marks.Mark());
  if (once_) {
    // No release comes for it: the compositor keeps what it needs of the storage.
    wl_buffer_destroy(once_);
    once_ = nullptr;
    marks.BufferDestroyed();
  }
}

void SurfaceBuffers::Reset() {
  for (int area = 0; area < BufferTurns::kAreas; ++area) {
    areas_[area].reset();
    turns_.Forget(area);
  }
  writing_ = -1;
}

}  // namespace platform::wayland
