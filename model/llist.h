// A doubly linked list of untyped items with a built-in cursor that marks the current item.
// Every walk goes through the cursor: position it (First, Last, Nth, a successful Search), then
// read or step (Curr, Next, Prev).
//
// The list owns its nodes, not its items. Items are allocated by the caller with std::malloc
// (or std::calloc); Delete and DeleteAll release them with std::free, while Remove, RemoveAll
// and the destructor leave them to their owner.
#pragma once

#include <cstdint>

struct LListItem {
  void* Item;
  LListItem* NextItem;
  LListItem* PrevItem;
};

class LList final {
 public:
  LList() = default;
  ~LList();
  LList(const LList&) = delete;
  LList& operator=(const LList&) = delete;

  // Adds Item as the last node and puts the cursor on it; null when no node could be had (the
  // list holds 32767 nodes at most).
  virtual void* Append(void* Item);
  // Frees Item and removes its node; 0 when Item is not in the list.
  virtual int16_t Delete(void* Item);
  virtual int16_t DeleteAll();
  // Removes the node holding Item without freeing Item; 0 when it is not in the list.
  virtual int16_t Remove(void* Item);
  virtual int16_t RemoveAll();
  // Exchanges Item with its predecessor (successor); 0 when not found or already at the end.
  virtual int16_t MoveUp(void* Item);
  virtual int16_t MoveDown(void* Item);
  // Puts the cursor on the first node holding exactly this pointer; 1 when found.
  virtual int16_t Search(void* Item);
  // Puts the cursor on the first node whose item has the same length bytes at offset start as
  // the probe Item; 1 when found.
  virtual int16_t Search(void* Item, int16_t start, int16_t length);
  // The item at position i (0 = first), reached from the nearest of cursor, first and last.
  virtual void* Nth(int16_t i);
  virtual int16_t CurrNum();
  virtual int16_t NumItems();

  void* First();
  void* Last();
  void* Next();
  void* Prev();
  void* Curr();

 private:
  // Leaves the cursor on the match, or on the last node after a miss.
  template <typename Matches>
  int16_t Find(Matches matches);
  void Clear();

  int16_t numitems = 0;
  int16_t curr = 0;
  LListItem* FirstItem = nullptr;
  LListItem* LastItem = nullptr;
  LListItem* CurrItem = nullptr;
};
