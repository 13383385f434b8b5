/*
 * Runs the open menu as a stack of panes, each submenu's pane right after the one it opened from.
 * Keys act on the last pane and pointer events on the pane they name; both lead to Open,
 * CloseAfter or Activate, which change the stack or finish through End. Once ended_ is set, keys
 * and pointer events are ignored and chosen_ keeps its value.
 */
#include "platform/controls/popup_menu.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cctype>

#include "platform/layout/mnemonic.h"

namespace platform::controls {

PopupMenu::PopupMenu(std::vector<MenuEntry> entries, int fontSize, int scale)
    : fontSize_(fontSize), scale_(scale) {
  panes_.emplace_back(std::move(entries), fontSize, scale);
  // A menu without entries is over from the start.
  if (panes_.front().entries().empty()) End(0);
}

void PopupMenu::End(UINT chosen) {
  chosen_ = chosen;
  ended_ = true;
}

void PopupMenu::CloseAfter(std::size_t pane) {
  if (panes_.size() <= pane + 1) return;
  panes_.erase(panes_.begin() + static_cast<std::ptrdiff_t>(pane) + 1, panes_.end());
  panes_[pane].opened = -1;
  // One step stands for all the panes erased here.
  ++layers_;
}

void PopupMenu::Open(std::size_t pane, int entry, bool lightFirst) {
  // Pointer motion over one entry calls this repeatedly; the submenu already open must not be
  // rebuilt each time.
  if (panes_[pane].opened == entry && panes_.size() > pane + 1) return;
  CloseAfter(pane);
  const MenuEntry& opening = panes_[pane].entries()[static_cast<std::size_t>(entry)];
  if (opening.submenu.empty()) return;
  panes_[pane].opened = entry;
  // Growing panes_ may move the panes, so a reference to one taken earlier must not be used after
  // this.
  panes_.emplace_back(opening.submenu, fontSize_, scale_);
  ++layers_;
  if (lightFirst) Step(1);
}

void PopupMenu::Activate(std::size_t pane, int entry) {
  if (!panes_[pane].Selectable(entry)) return;
  const MenuEntry& chosen = panes_[pane].entries()[static_cast<std::size_t>(entry)];
  if (chosen.opensSubmenu) {
    Open(pane, entry, true);
  } else {
    End(chosen.id);
  }
}

// Starts at the first or last entry when none is lit, else wraps round: with 5 entries, down from
// 4 gives (4 + 1 + 5) % 5 = 0 and up from 0 gives 4. It gives up after count tries, leaving the
// highlight alone where no entry can be chosen.
void PopupMenu::Step(int direction) {
  MenuPane& pane = Deepest();
  int count = static_cast<int>(pane.entries().size());
  int at = pane.highlighted;
  for (int tried = 0; tried < count; ++tried) {
    at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
    if (pane.Selectable(at)) {
      pane.highlighted = at;
      return;
    }
  }
}

bool PopupMenu::Mnemonic(char letter) {
  letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  std::size_t deepest = panes_.size() - 1;
  const auto& entries = Deepest().entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (layout::Mnemonic(entries[i].text) != letter || !Deepest().Selectable(static_cast<int>(i)))
      continue;
    Deepest().highlighted = static_cast<int>(i);
    Activate(deepest, static_cast<int>(i));
    return true;
  }
  return false;
}

void PopupMenu::Key(const KeyPress& key) {
  if (ended_) return;
  std::size_t deepest = panes_.size() - 1;
  int lit = Deepest().highlighted;
  switch (key.sym) {
    case XKB_KEY_Escape:
      End(0);
      return;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
      Step(-1);
      return;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
      Step(1);
      return;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
      if (Deepest().Selectable(lit) && Deepest().entries()[lit].opensSubmenu) {
        Open(deepest, lit, true);
      }
      return;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
      // With three panes open deepest is 2, and CloseAfter(1) drops just the last.
      if (deepest > 0) CloseAfter(deepest - 1);
      return;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
    case XKB_KEY_space:
      Activate(deepest, lit);
      return;
    default:
      break;
  }
  if (key.text.size() == 1) Mnemonic(key.text[0]);
}

void PopupMenu::Pointer(std::size_t pane, const PointerEvent& event) {
  // An event for a pane that is no longer open is dropped.
  if (ended_ || pane >= panes_.size()) return;
  MenuPane& over = panes_[pane];
  int entry = over.EntryAt(event.x, event.y);
  switch (event.kind) {
    case PointerEvent::Kind::kMotion:
    case PointerEvent::Kind::kPress:
      over.highlighted = over.Selectable(entry) ? entry : -1;
      if (over.Selectable(entry) && over.entries()[entry].opensSubmenu) {
        Open(pane, entry, false);
      } else if (entry >= 0) {
        // An entry that opens nothing closes the deeper panes; a point on no entry leaves them as
        // they are.
        CloseAfter(pane);
      }
      return;
    case PointerEvent::Kind::kRelease:
      if (over.Selectable(entry) && !over.entries()[entry].opensSubmenu) Activate(pane, entry);
      return;
    case PointerEvent::Kind::kWheel:
      return;
  }
}

void PopupMenu::PointerLeft() {
  for (MenuPane& pane : panes_) pane.highlighted = -1;
}

void PopupMenu::Dismiss() {
  if (!ended_) End(0);
}

}  // namespace platform::controls
