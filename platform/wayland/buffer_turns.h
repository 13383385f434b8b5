// When each of a surface's two storage areas may be written again. A frame is drawn into an
// area and committed as the surface's content; from that commit on the compositor may read the
// area, until:
//
// - kReleased: the area's wl_buffer is kept, and the compositor releases it (it says so).
// - kReplaced: a wl_buffer is made over the area for one commit and destroyed as soon as that
//   is sent, so no release ever comes (and nothing wakes the program after a commit). The area
//   is the surface's content until a later commit replaces it, and the compositor may read it
//   until it has handled that later commit. Requests are counted in marks: a commit is
//   recorded with the mark of the requests sent up to it, and `handled` is the mark up to which
//   the compositor is known to have handled them (RequestMarks::Handled). The area shown now is
//   never written, the one before it once the commit that replaced it is handled: so the
//   compositor never reads a frame while it is written, and two areas are all a surface has.
//
// kReplaced needs a compositor that keeps nothing of a surface's earlier content once a later
// commit is handled: true of layer surfaces; a window may have its earlier frame kept and
// drawn while the compositor waits for a frame of the size it asked for, so windows and menus
// wait for their releases.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform::wayland {

class BufferTurns {
 public:
  enum class Way { kReleased, kReplaced };
  static constexpr int kAreas = 2;

  explicit BufferTurns(Way way) : way_(way) {}
  Way way() const { return way_; }

  // The area the next frame may be drawn into, with the compositor known to have handled the
  // requests up to the mark `handled`; none while it may still read both.
  std::optional<int> Writable(uint64_t handled) const;
  // kReplaced: the mark whose handling would free an area, 0 where none waits for one.
  uint64_t Awaited() const;
  // The area was committed, by the requests up to `mark`.
  void Committed(int area, uint64_t mark);
  // kReleased: the compositor released the area's wl_buffer.
  void Released(int area);
  // The area is new storage (or none): the compositor has never read it.
  void Forget(int area);

 private:
  struct Turn {
    bool held = false;        // kReleased: committed and not released yet
    bool shown = false;       // kReplaced: the surface's content now
    uint64_t replacedAt = 0;  // kReplaced: the mark of the commit that replaced it
  };
  Way way_;
  std::array<Turn, kAreas> turns_{};
};

}  // namespace platform::wayland
