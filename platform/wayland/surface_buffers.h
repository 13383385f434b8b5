// A surface's two storage areas in shared memory, drawn into in turn: each frame goes into the
// one the compositor no longer reads (BufferTurns), and a frame fills it only where it lacks
// what the surface shows (ShmBuffer::Outdate). The bar's layer surface commits each frame on a
// wl_buffer destroyed at once (kReplaced), so that a frame of its clock wakes the program for
// nothing afterwards; windows and menus keep theirs and wait for the releases (kReleased).
#pragma once

#include <array>
#include <memory>

#include "platform/wayland/buffer_turns.h"
#include "platform/wayland/shm_buffer.h"

struct wl_buffer;
struct wl_surface;

namespace platform::wayland {

class Connection;

class SurfaceBuffers {
 public:
  SurfaceBuffers(Connection& connection, BufferTurns::Way way);
  ~SurfaceBuffers();
  SurfaceBuffers(const SurfaceBuffers&) = delete;
  SurfaceBuffers& operator=(const SurfaceBuffers&) = delete;

  // The area the next frame goes into, made anew at width x height where it has another size;
  // null while the compositor may still read both: its release, or its answer, is an event
  // after which the loop draws again.
  ShmBuffer* Writable(int width, int height);
  // What changed in a frame is missing from every area until the area is filled again.
  void Outdate(const ScreenRect& box);
  // Attaches the area Writable gave to the surface; the caller damages, then Commit commits.
  void Attach(wl_surface* surface);
  void Commit(wl_surface* surface);
  // Lets both areas go (the surface is made anew, without content).
  void Reset();

 private:
  Connection& connection_;
  BufferTurns turns_;
  std::array<std::unique_ptr<ShmBuffer>, BufferTurns::kAreas> areas_;
  int writing_ = -1;
  wl_buffer* once_ = nullptr;  // kReplaced: the wl_buffer attached for the coming commit
};

}  // namespace platform::wayland
