// Command ids of the Go menu's window entries. The first 29 windows take 21 to 49; the ids 50 to
// 59 belong to the screen switches, so the 30th to 70th windows continue at 60 to 100. Windows
// beyond the 70th get no entry of their own: their screen's "Switch to" still reaches them.
#pragma once

#include "platform/types.h"

constexpr int kWindowEntryPlaces = 70;

// The id of the window entry at this place of the Go menu's combined order (from 0); 0 when
// the place has no id.
constexpr UINT WindowEntryId(int place) {
  if (place < 0 || place >= kWindowEntryPlaces) return 0;
  return static_cast<UINT>(place < 29 ? 21 + place : 60 + (place - 29));
}

// The place of a window entry's id, or -1 for an id that is not a window entry.
constexpr int WindowEntryPlace(int id) {
  if (id >= 21 && id <= 49) return id - 21;
  if (id >= 60 && id <= 100) return id - 60 + 29;
  return -1;
}
