// A popup menu of the desktop's own while it is open: the pane of its entries and a pane for each
// submenu opened from it, what the keys and the pointer do to them, and what it ends with.
//
// Keys go to the deepest pane: Up and Down move the highlight over the entries that can be chosen
// (round at the ends), Right, Enter or Space on an entry with a submenu open it with its first
// entry lit, Left closes a submenu, Enter or Space choose the lit entry, a mnemonic chooses its
// entry (or opens its submenu), Esc closes the menu. The pointer lights the entry under it and
// opens the submenu of one it rests on; the release of a button over an entry that can be chosen
// chooses it. A press outside every pane closes the menu without a choice.
#pragma once

#include <vector>

#include "platform/controls/input_events.h"
#include "platform/controls/menu_pane.h"

namespace platform::controls {

class PopupMenu {
 public:
  PopupMenu(std::vector<MenuEntry> entries, int fontSize, int scale);

  // The open panes, the menu's own first; the pane after one opens from its `opened` entry.
  const std::vector<MenuPane>& panes() const { return panes_; }
  // Counts every pane opened or closed, so that the backend knows when to show or hide one.
  unsigned layers() const { return layers_; }
  bool ended() const { return ended_; }
  // The id chosen, 0 for none.
  UINT chosen() const { return chosen_; }

  void Key(const KeyPress& key);
  // An event in the pane's own pixels.
  void Pointer(std::size_t pane, const PointerEvent& event);
  // The pointer left every pane: nothing is lit, open submenus stay.
  void PointerLeft();
  // A press outside the menu, or the compositor closed it.
  void Dismiss();

 private:
  MenuPane& Deepest() { return panes_.back(); }
  void CloseAfter(std::size_t pane);
  void Open(std::size_t pane, int entry, bool lightFirst);
  void Activate(std::size_t pane, int entry);
  void Step(int direction);
  bool Mnemonic(char letter);
  void End(UINT chosen);

  std::vector<MenuPane> panes_;
  int fontSize_, scale_;
  unsigned layers_ = 0;
  bool ended_ = false;
  UINT chosen_ = 0;
};

}  // namespace platform::controls
