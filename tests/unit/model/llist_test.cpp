/*
 * Checks LList, a list of untyped item pointers with one cursor of its own, through its public
 * calls. Fill appends heap ints and keeps the same pointers in items, so a test can still name an
 * item by its first index after the list is reordered. Order and ReverseOrder read the list by
 * moving that cursor, so checks of Curr and CurrNum have to come before them. DeleteAll in
 * TearDown frees what is still linked; what a fixture test takes out with Remove it must free
 * itself.
 */
#include "model/llist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A list of n malloc'ed ints 0..n-1; the fixture frees whatever is left in it.
class LListTest : public ::testing::Test {
 protected:
  void Fill(int n) {
    for (int i = 0; i < n; ++i) {
      int* item = static_cast<int*>(std::malloc(sizeof(int)));
      *item = i;
      items.push_back(item);
      list.Append(item);
    }
  }
  std::vector<int> Order() {
    std::vector<int> order;
    for (void* item = list.First(); item; item = list.Next())
      order.push_back(*static_cast<int*>(item));
    return order;
  }
  std::vector<int> ReverseOrder() {
    std::vector<int> order;
    for (void* item = list.Last(); item; item = list.Prev())
      order.push_back(*static_cast<int*>(item));
    return order;
  }
  void TearDown() override { list.DeleteAll(); }

  LList list;
  std::vector<int*> items;
};

TEST_F(LListTest, NewListIsEmptyEverywhere) {
  EXPECT_EQ(list.NumItems(), 0);
  EXPECT_EQ(list.CurrNum(), 0);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Prev(), nullptr);
  EXPECT_EQ(list.Curr(), nullptr);
  EXPECT_EQ(list.Nth(0), nullptr);
  EXPECT_EQ(list.Remove(nullptr), 0);
  EXPECT_EQ(list.Search(nullptr), 0);
}

TEST_F(LListTest, AppendPutsCursorOnNewLastItem) {
  Fill(3);
  EXPECT_EQ(list.CurrNum(), 2);
  EXPECT_EQ(list.Curr(), items[2]);
  EXPECT_EQ(list.NumItems(), 3);
}

TEST_F(LListTest, FullListRefusesTheNextItemAndKeepsItsCount) {
  Fill(INT16_MAX);
  // This item is on the stack, so a list that took it in would have it freed in TearDown.
  int extra = 0;
  EXPECT_EQ(list.Append(&extra), nullptr);
  EXPECT_EQ(list.NumItems(), INT16_MAX);
  // Positions count from 0: a full list of 32767 items has its last one, and the cursor, at 32766.
  EXPECT_EQ(list.CurrNum(), INT16_MAX - 1);
  EXPECT_EQ(*static_cast<int*>(list.Last()), INT16_MAX - 1);
}

TEST_F(LListTest, RemoveLeavesCursorWhereTheRuleSays) {
  struct Case {
    int removed;
    std::vector<int> order;
    int cursorItem;
    int cursorPos;
  };
  // The cursor goes to the item after the removed one, which slides into the same position: taking
  // 1 out of 0, 1, 2 leaves it on 2 at position 1. The last item has no follower, so removing it
  // puts the cursor on 1, the new last.
  for (const Case& c : {Case{1, {0, 2}, 2, 1}, Case{2, {0, 1}, 1, 1}, Case{0, {1, 2}, 1, 0}}) {
    list.DeleteAll();
    // DeleteAll has freed what these pointers refer to, and Fill appends, so old entries would
    // shift the indexes used below.
    items.clear();
    Fill(3);
    ASSERT_EQ(list.Remove(items[c.removed]), 1);
    EXPECT_EQ(*static_cast<int*>(list.Curr()), c.cursorItem) << "removing " << c.removed;
    EXPECT_EQ(list.CurrNum(), c.cursorPos) << "removing " << c.removed;
    std::free(items[c.removed]);
    EXPECT_EQ(Order(), c.order);
  }
}

TEST_F(LListTest, RemovingOnlyItemEmptiesList) {
  Fill(1);
  ASSERT_EQ(list.Remove(items[0]), 1);
  std::free(items[0]);
  EXPECT_EQ(list.NumItems(), 0);
  EXPECT_EQ(list.CurrNum(), 0);
  EXPECT_EQ(list.Curr(), nullptr);
  EXPECT_EQ(list.First(), nullptr);
}

TEST_F(LListTest, MissLeavesCursorOnLastNode) {
  Fill(3);
  // Starts the cursor at 0, so that the 2 expected below shows the failed search moved it.
  list.First();
  int other = 7;
  EXPECT_EQ(list.Search(&other), 0);
  EXPECT_EQ(list.CurrNum(), 2);
  EXPECT_EQ(list.Remove(&other), 0);
  EXPECT_EQ(list.CurrNum(), 2);
  EXPECT_EQ(list.Delete(&other), 0);
  EXPECT_EQ(list.NumItems(), 3);
}

TEST_F(LListTest, MovesExchangeNeighboursAndTheCursorFollowsTheMovedItem) {
  enum Direction { kUp, kDown };
  struct Case {
    Direction direction;
    int moved;
    int16_t result;
    std::vector<int> order;
    int cursorPos;
  };
  const Case cases[] = {
      {kUp, 0, 0, {0, 1, 2}, 0},    // already first
      {kDown, 2, 0, {0, 1, 2}, 2},  // already last
      {kUp, 1, 1, {1, 0, 2}, 0},    // becomes first
      {kUp, 2, 1, {0, 2, 1}, 1},    // the last leaves the end
      {kDown, 0, 1, {1, 0, 2}, 1},  // the first leaves the front
      {kDown, 1, 1, {0, 2, 1}, 2},  // becomes last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.direction == kUp ? "up " : "down ") << c.moved);
    list.DeleteAll();
    items.clear();
    Fill(3);
    void* moved = items[c.moved];
    // A refused move still brings the cursor to its item: Fill leaves it on 2, yet asking to move
    // 0 up returns 0 with the cursor at 0.
    EXPECT_EQ(c.direction == kUp ? list.MoveUp(moved) : list.MoveDown(moved), c.result);
    EXPECT_EQ(list.CurrNum(), c.cursorPos);
    EXPECT_EQ(list.Curr(), moved);
    EXPECT_EQ(Order(), c.order);
    std::vector<int> reversed(c.order.rbegin(), c.order.rend());
    EXPECT_EQ(ReverseOrder(), reversed) << "the back links follow the exchange";
  }
}

TEST_F(LListTest, NthReachesEveryPositionFromAnyCursor) {
  Fill(7);
  for (int from = 0; from < 7; ++from) {
    for (int to = 0; to < 7; ++to) {
      list.Nth(static_cast<int16_t>(from));
      EXPECT_EQ(list.Nth(static_cast<int16_t>(to)), items[to]) << from << " -> " << to;
      EXPECT_EQ(list.CurrNum(), to);
    }
  }
}

TEST_F(LListTest, NthOutOfRangeLeavesCursor) {
  Fill(3);
  list.Nth(1);
  EXPECT_EQ(list.Nth(3), nullptr);
  EXPECT_EQ(list.Nth(-1), nullptr);
  EXPECT_EQ(list.CurrNum(), 1);
  EXPECT_EQ(list.Curr(), items[1]);
}

TEST_F(LListTest, EqualContentsAreDistinctExceptForByteSearch) {
  Fill(3);
  *items[0] = 5;
  *items[2] = 5;
  int probe = 5;
  // Search with one argument compares addresses, so probe is not found though its value is equal;
  // the longer form compares bytes and stops at the first match, items[0] before items[2].
  EXPECT_EQ(list.Search(&probe), 0);
  EXPECT_EQ(list.Search(&probe, 0, 2), 1);
  EXPECT_EQ(list.Curr(), items[0]);
  ASSERT_EQ(list.Remove(items[2]), 1);
  std::free(items[2]);
  EXPECT_EQ(list.Search(items[0]), 1);
  EXPECT_EQ(list.NumItems(), 2);
}

TEST(LListOwnership, RemoveKeepsItemAndDestructorFreesOnlyNodes) {
  int owned[2] = {1, 2};
  {
    LList list;
    list.Append(&owned[0]);
    list.Append(&owned[1]);
    EXPECT_EQ(list.Remove(&owned[0]), 1);
  }  // the destructor must not free the stack items
  EXPECT_EQ(owned[0], 1);
  EXPECT_EQ(owned[1], 2);
}

}  // namespace
