// How far the compositor has handled the program's requests, without asking it where that can
// be known: the requests are counted in marks (Mark names every request sent until now), and
// Handled gives the mark up to which the compositor is known to have handled them.
//
// A compositor reads a client's requests from its socket and handles what it read in one go,
// in order. So once everything the program sent has left it (the connection's own buffer is
// flushed) and the compositor has read all of it (the socket holds none of it: SIOCOUTQ), every
// request is handled, without an event that would wake the program. Otherwise a wl_display.sync
// tells (AskHandled): its done is sent once everything before it is handled.
//
// A wl_buffer destroyed by the program keeps its id taken until the compositor's delete_id
// comes back, and that comes only with an event the compositor sends anyway: with a frame
// committed on a destroyed wl_buffer every second and nothing else, the ids would pile up. So
// every kDestroyedPerSync destroyed wl_buffers a sync is asked for, whose done brings their ids
// back: one wakeup a minute for a clock of seconds.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

struct wl_callback;
struct wl_display;

namespace platform::wayland {

class RequestMarks {
 public:
  static constexpr int kDestroyedPerSync = 60;

  explicit RequestMarks(wl_display* display) : display_(display) {}
  ~RequestMarks();
  RequestMarks(const RequestMarks&) = delete;
  RequestMarks& operator=(const RequestMarks&) = delete;

  uint64_t Mark() { return ++marks_; }
  uint64_t Handled();
  // Asks the compositor to tell when it has handled the requests up to `mark`; its answer is an
  // event, which the loop reads as any other and then draws again.
  void AskHandled(uint64_t mark);
  // A wl_buffer was destroyed by the program.
  void BufferDestroyed();

 private:
  void Sync();
  static void Done(void* self, wl_callback* callback, uint32_t);

  wl_display* display_;
  uint64_t marks_ = 0;
  uint64_t handled_ = 0;
  uint64_t asked_ = 0;  // the latest mark a sync was asked for
  int destroyed_ = 0;   // wl_buffers destroyed since the latest sync
  std::deque<std::pair<wl_callback*, uint64_t>> syncs_;
};

}  // namespace platform::wayland
