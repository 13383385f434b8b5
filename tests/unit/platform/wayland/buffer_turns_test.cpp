// When a surface's storage areas may be written again: never while the compositor may read
// them, whether it says so by releases or by having handled the commit that replaced them.
#include "platform/wayland/buffer_turns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

using platform::wayland::BufferTurns;

TEST(BufferTurns, ReplacedAreasWaitForTheCompositorToHandleTheCommitThatReplacedThem) {
  BufferTurns turns(BufferTurns::Way::kReplaced);
  ASSERT_EQ(turns.Writable(0), 0);
  turns.Committed(0, 1);
  EXPECT_EQ(turns.Writable(0), 1) << "the other area was never read";
  turns.Committed(1, 2);
  EXPECT_EQ(turns.Writable(1), std::nullopt) << "area 0 may be read until commit 2 is handled";
  EXPECT_EQ(turns.Awaited(), 2u);
  EXPECT_EQ(turns.Writable(2), 0);
  turns.Committed(0, 3);
  EXPECT_EQ(turns.Writable(1000), 1) << "the area shown is never written, however late";
  EXPECT_EQ(turns.Writable(2), std::nullopt);
  // Made anew (another size), an area is new storage, which no compositor has read.
  turns.Forget(1);
  EXPECT_EQ(turns.Writable(0), 1);
  EXPECT_EQ(turns.Awaited(), 0u);
}

TEST(BufferTurns, KeptBuffersWaitForTheirReleasesWhateverIsHandled) {
  BufferTurns turns(BufferTurns::Way::kReleased);
  turns.Committed(0, 1);
  turns.Committed(1, 2);
  EXPECT_EQ(turns.Writable(1000), std::nullopt);
  EXPECT_EQ(turns.Awaited(), 0u) << "a release is awaited, not a mark";
  turns.Released(1);
  EXPECT_EQ(turns.Writable(0), 1);
  turns.Released(0);
  EXPECT_EQ(turns.Writable(0), 0) << "a compositor that copies at once frees the area shown";
}

// Fast commits (typing in a field, a menu followed by the pointer) against a compositor that
// handles them late, by varying amounts: no frame is ever drawn into an area the compositor
// may read, its content now (the last commit it handled) or one of a commit still to handle.
TEST(BufferTurns, FastCommitsNeverWriteWhatTheCompositorMayRead) {
  BufferTurns turns(BufferTurns::Way::kReplaced);
  std::vector<int> committedArea{-1};  // by mark, from 1
  uint64_t handled = 0, sent = 0;
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  int drawn = 0;
  for (int step = 0; step < 2000; ++step) {
    if (next() % 3 == 0 && handled < sent) handled += 1 + next() % (sent - handled);
    std::optional<int> area = turns.Writable(handled);
    if (!area) {
      ASSERT_GT(turns.Awaited(), handled);
      continue;
    }
    std::set<int> read;
    if (handled > 0) read.insert(committedArea[handled]);
    for (uint64_t mark = handled + 1; mark <= sent; ++mark) read.insert(committedArea[mark]);
    ASSERT_EQ(read.count(*area), 0u) << "step " << step;
    committedArea.push_back(*area);
    turns.Committed(*area, ++sent);
    ++drawn;
  }
  EXPECT_GT(drawn, 500) << "the areas are taken in turn, not held back";
}
