// A list box of a dialog: rows of text and one selected row, -1 meaning none. It takes no
// part in the transfer buffer.
#pragma once

#include <cstddef>

#include "platform/owl/control.h"

class TListBox : public TControl {
 public:
  TListBox(TDialog* parent, int resourceId);

  void ClearList();
  // Adds a row (in order in a sorted list box); returns its index, or -1.
  int AddString(const char* text);
  int GetCount();
  // The selected row, or -1 for none.
  int GetSelIndex();
  // Selects a row, or nothing for -1; returns the row, or -1 when it does not exist.
  int SetSelIndex(int index);
  // Copies row index, cut to maxChars - 1 characters; returns the characters copied, or -1
  // when the row does not exist.
  int GetString(char* text, int index, int maxChars);
  template <std::size_t N>
  int GetString(char (&text)[N], int index) {
    return GetString(text, index, static_cast<int>(N));
  }
  int GetStringLen(int index);
};
