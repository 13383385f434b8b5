/*
 * Keeps a chain of nodes linked both ways and a cursor held twice, as a node pointer and as its
 * position curr. Whatever moves the cursor must change both together, since Nth chooses its walk
 * from curr. Both Search forms go through Find, and Delete, MoveUp and MoveDown start with a
 * Search, so these can move the cursor even when they fail.
 */
#include "model/llist.h"

#include <cstdlib>
#include <cstring>
#include <new>

LList::~LList() {
  RemoveAll();
}

void LList::Clear() {
  numitems = 0;
  curr = 0;
  FirstItem = LastItem = CurrItem = nullptr;
}

void* LList::Append(void* Item) {
  // The count is 16 bits: a full list takes no further node rather than count wrongly.
  if (numitems == INT16_MAX) return nullptr;
  auto* node = new (std::nothrow) LListItem{Item, nullptr, LastItem};
  if (!node) return nullptr;
  if (LastItem) {
    LastItem->NextItem = node;
  } else {
    FirstItem = node;
  }
  LastItem = CurrItem = node;
  ++numitems;
  curr = static_cast<int16_t>(numitems - 1);
  return Item;
}

int16_t LList::Delete(void* Item) {
  if (!Search(Item)) return 0;
  // The pointer is read before Remove deletes the node that holds it, and the item is freed only
  // once it has left the list.
  void* found = CurrItem->Item;
  Remove(found);
  std::free(found);
  return 1;
}

int16_t LList::DeleteAll() {
  while (FirstItem) Delete(FirstItem->Item);
  return 1;
}

int16_t LList::Remove(void* Item) {
  if (!FirstItem) return 0;
  if (FirstItem->Item == Item) {
    LListItem* removed = FirstItem;
    FirstItem = removed->NextItem;
    delete removed;
    if (!FirstItem) {
      // The only node has gone, so LastItem and the cursor, which still point to it, must be reset
      // too.
      Clear();
      return 1;
    }
    FirstItem->PrevItem = nullptr;
    --numitems;
    CurrItem = FirstItem;
    curr = 0;
    return 1;
  }
  // The cursor walks one node behind the one under test, because unlinking needs the predecessor;
  // a miss leaves it on the last node.
  CurrItem = FirstItem;
  curr = 0;
  while (CurrItem->NextItem) {
    LListItem* candidate = CurrItem->NextItem;
    if (candidate->Item == Item) {
      CurrItem->NextItem = candidate->NextItem;
      delete candidate;
      --numitems;
      if (CurrItem->NextItem) {
        CurrItem->NextItem->PrevItem = CurrItem;
        CurrItem = CurrItem->NextItem;
        ++curr;
      } else {
        LastItem = CurrItem;
        // The last node was removed, so the cursor stays on its predecessor, now the last one.
        curr = static_cast<int16_t>(numitems - 1);
      }
      return 1;
    }
    CurrItem = candidate;
    ++curr;
  }
  return 0;
}

int16_t LList::RemoveAll() {
  while (FirstItem) Remove(FirstItem->Item);
  return 1;
}

int16_t LList::MoveUp(void* Item) {
  if (!Search(Item)) return 0;
  LListItem* c = CurrItem;
  LListItem* p = c->PrevItem;
  if (!p) return 0;
  LListItem* pp = p->PrevItem;
  LListItem* n = c->NextItem;
  if (pp) {
    pp->NextItem = c;
  } else {
    FirstItem = c;
  }
  c->PrevItem = pp;
  c->NextItem = p;
  p->PrevItem = c;
  p->NextItem = n;
  if (n) {
    n->PrevItem = p;
  } else {
    LastItem = p;
  }
  // The cursor stays on the moved item; only its position changes.
  --curr;
  return 1;
}

int16_t LList::MoveDown(void* Item) {
  if (!Search(Item)) return 0;
  LListItem* c = CurrItem;
  LListItem* n = c->NextItem;
  if (!n) return 0;
  LListItem* p = c->PrevItem;
  LListItem* nn = n->NextItem;
  if (p) {
    p->NextItem = n;
  } else {
    FirstItem = n;
  }
  n->PrevItem = p;
  n->NextItem = c;
  c->PrevItem = n;
  c->NextItem = nn;
  if (nn) {
    nn->PrevItem = c;
  } else {
    LastItem = c;
  }
  ++curr;
  return 1;
}

template <typename Matches>
int16_t LList::Find(Matches matches) {
  if (!FirstItem) return 0;
  CurrItem = FirstItem;
  curr = 0;
  for (;;) {
    if (matches(CurrItem->Item)) return 1;
    if (!CurrItem->NextItem) return 0;
    CurrItem = CurrItem->NextItem;
    ++curr;
  }
}

int16_t LList::Search(void* Item) {
  return Find([Item](void* candidate) { return candidate == Item; });
}

int16_t LList::Search(void* Item, int16_t start, int16_t length) {
  if (start < 0 || length < 0) return 0;
  const char* probe = static_cast<const char*>(Item) + start;
  return Find([probe, start, length](void* candidate) {
    // Both items need start + length readable bytes. A length of 0 matches the first node of a
    // list that has one.
    return std::memcmp(static_cast<const char*>(candidate) + start, probe, length) == 0;
  });
}

void* LList::Nth(int16_t i) {
  if (i < 0 || i >= numitems) return nullptr;
  // With 10 items and the cursor at 6, i = 4 steps back twice, as 2 is less than 4, while i = 1
  // restarts from the first node.
  if (curr > i && curr - i < i) {
    while (curr > i) Prev();
  } else if (curr < i && numitems - i < i - curr) {
    // With 10 items and the cursor at 2, i = 8 is reached from the end, as 10 - 8 = 2 is less than
    // 8 - 2 = 6.
    Last();
    while (curr > i) Prev();
  } else {
    if (curr > i) First();
    while (curr < i) Next();
  }
  return Curr();
}

int16_t LList::CurrNum() {
  return curr;
}

int16_t LList::NumItems() {
  return numitems;
}

void* LList::First() {
  if (!FirstItem) return nullptr;
  CurrItem = FirstItem;
  curr = 0;
  return CurrItem->Item;
}

void* LList::Last() {
  if (!LastItem) return nullptr;
  CurrItem = LastItem;
  curr = static_cast<int16_t>(numitems - 1);
  return CurrItem->Item;
}

void* LList::Next() {
  // At the last node this returns null and leaves the cursor there, so Curr still gives the last
  // item.
  if (!CurrItem || !CurrItem->NextItem) return nullptr;
  CurrItem = CurrItem->NextItem;
  ++curr;
  return CurrItem->Item;
}

void* LList::Prev() {
  if (!CurrItem || !CurrItem->PrevItem) return nullptr;
  CurrItem = CurrItem->PrevItem;
  --curr;
  return CurrItem->Item;
}

void* LList::Curr() {
  return CurrItem ? CurrItem->Item : nullptr;
}
