/*
 * Tracks which of two storage areas may be drawn into: Committed marks an area as in use, and
 * Writable withholds it until Released is called or, for kReplaced, until the commit that replaced
 * it has been handled.
 */
#include "platform/wayland/buffer_turns.h"

namespace platform::wayland {

std::optional<int> BufferTurns::Writable(uint64_t handled) const {
  for (int area = 0; area < kAreas; ++area) {
    const Turn& turn = turns_[area];
    bool free = way_ == Way::kReleased ? !turn.held : !turn.shown && turn.replacedAt <= handled;
    if (free) return area;
  }
  return std::nullopt;
}

uint64_t BufferTurns::Awaited() const {
  if (way_ != Way::kReplaced) return 0;
  uint64_t awaited = 0;
  for (const Turn& turn : turns_) {
    if (!turn.shown && (awaited == 0 || turn.replacedAt < awaited)) awaited = turn.replacedAt;
  }
  return awaited;
}

void BufferTurns::Committed(int area, uint64_t mark) {
  if (way_ == Way::kReleased) {
    turns_[area].held = true;
    return;
  }
  // The area shown so far takes this commit's mark before the new one becomes shown: after area 0
  // at mark 5 and area 1 at mark 8, area 0 is writable once 8 is handled.
  for (Turn& turn : turns_) {
    if (turn.shown) {
      turn.shown = false;
      turn.replacedAt = mark;
    }
  }
  turns_[area] = Turn{false, true, 0};
}

void BufferTurns::Released(int area) {
  turns_[area].held = false;
}

void BufferTurns::Forget(int area) {
  turns_[area] = Turn{};
}

}  // namespace platform::wayland
